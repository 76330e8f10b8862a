/*
 * Turns a termination kind into display flags with a switch that starts from an all-false result
 * and sets only the flags its case lists.
 */
#include "haccp/setvalues.h"

#include "model/limits.h"

SShownSetValues ShownSetValues(uint8_t termination) {
    SShownSetValues shown;
    switch (termination) {
    case END_TIME:
        shown.mode = shown.duration = shown.chamberTemp = shown.chamberLine = true;
        break;
    case END_DELTA_T:
        shown.mode = shown.coreTemp = shown.deltaT = shown.coreLine = true;
        break;
    case END_COOK_AND_HOLD:
        shown.mode = shown.chamberTemp = shown.chamberLine = true;
        break;
    // Both core-probe endings show chamber and core values and draw both lines.
    case END_CORE_PROBE1:
    case END_CORE_PROBE2:
        shown.mode = shown.coreTemp = shown.chamberTemp = true;
        shown.chamberLine = shown.coreLine = true;
        break;
    // Injection and pause carry only a duration, so no mode picture is shown.
    case END_INJECTION:
    case END_PAUSE:
        shown.duration = true;
        break;
    case END_RACK_TIMING:
        shown.mode = shown.duration = shown.chamberTemp = shown.chamberLine = true;
        break;
    case END_PREHEATING:
        shown.mode = shown.chamberTemp = true;
        break;
    default:
        break;
    }
    return shown;
}
