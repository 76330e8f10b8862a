/*
 * Gives symbolic names to catalogue ids for the HACCP window's captions, messages, export and
 * print commands and audit document, counted as offsets from three base ids of the language
 * module.
 */
#pragma once

// Catalogue ids of the HACCP window's texts (keys HAC0000 to HAC0026) and of its export and
// print commands and the audit document (HAC0027 to HAC0049).

#include "lang/language.h"

// The type is int-based, so its values can fill constant arrays indexed by column, as the record
// list's captions do.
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
    // Each block counts from its own base id, so an entry's id depends on which block it stands in
    // and its place there.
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
    kTextExportPdf = HAC0027,
    kTextPrint = HAC0027 + 1,
    kTextPrintPreview = HAC0027 + 2,
    kTextExportCsv = HAC0027 + 3,
    kTextPdfFiles = HAC0027 + 4,
    kTextCsvFiles = HAC0027 + 5,
    kTextAuditTitle = HAC0027 + 6,
    kTextAuditFile = HAC0027 + 7,
    kTextAuditExported = HAC0027 + 8,
    kTextAuditReports = HAC0027 + 9,
    kTextAuditCountOf = HAC0027 + 10, // "%1 of %2"
    kTextAuditPage = HAC0027 + 11,    // "Page %1 of %2"
    kTextAuditContents = HAC0027 + 12,
    kTextAuditLegend = HAC0027 + 13,
    kTextAuditContinued = HAC0027 + 14,
    kTextCannotWrite = HAC0027 + 15, // %1 the file, %2 the reason
    kTextModeHotAir = HAC0027 + 16,
    kTextModeCombi = HAC0027 + 17,
    kTextModeSteam = HAC0027 + 18,
    kTextDeltaT = HAC0027 + 19,
    kTextFlap = HAC0027 + 20,
    kTextHalfEnergy = HAC0027 + 21,
    kTextAuditPeriod = HAC0027 + 22,
};
