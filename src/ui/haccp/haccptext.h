#pragma once

// Catalogue ids of the HACCP window's texts (keys HAC0000 to HAC0026).

#include "lang/language.h"

enum HaccpText : int {
    kTextReportDate = HAC0000,
    kTextReportTime = HAC0000 + 1,
    kTextReportProgram = HAC0000 + 2,
    kTextRecordTime = HAC0000 + 3,
    kTextRecordOven = HAC0000 + 4,
    kTextRecordCore1 = HAC0000 + 5,
    kTextRecordCore2 = HAC0000 + 6,
    kTextRecordInfo = HAC0000 + 7,
    kTextEndFinished = HAC0000 + 8,
    kTextEndStoppedByUser = HAC0000 + 9,
    kTextEndStoppedByError = HAC0000 + 10,
    kTextEndStopped = HAC0000 + 11,
    kTextProgramName = HAC0000 + 12,
    kTextEnergyConsumption = HAC0000 + 13,
    kTextCookingTime = HAC0000 + 14,
    kTextCookingInVerdaro = HAC0000 + 15,
    kTextNoEndRecord = HAC0016,
    kTextImpossibleStart = HAC0016 + 1,
    kTextImpossibleStartNotice = HAC0016 + 2,
    kTextReportsShown = HAC0016 + 3,
    kTextTotalEnergy = HAC0016 + 4,
    kTextTotalCookingTime = HAC0016 + 5,
    kTextLegendSetValues = HAC0016 + 6,
    kTextLegendDoorOpen = HAC0016 + 7,
    kTextLegendProbeError = HAC0016 + 8,
    kTextCannotBeRead = HAC0016 + 9,
    kTextNoReports = HAC0016 + 10,
};
