#pragma once

// The two reports an oven writes for a roast with a door opening and a bread stopped by the
// user, with CR LF line ends: the common sample of the HACCP tests.

inline constexpr const char* kTwoHaccpReports =
    "HACCP data report\r\n"
    "Date:Mar 14 2009\r\n"
    "Time:11:02:40\r\n"
    "Program name:Roast pork\r\n"
    "0:00:00  Termination by=core probe 1 Mode=combi Humidity=60% Chamber temp=180\xC2\xB0"
    "C Core probe 1=65\xC2\xB0"
    "C Fan speed=3 Flap=no E/2=no\r\n"
    "0:00:10  25.0\xC2\xB0"
    "C 8.5\xC2\xB0"
    "C ---\xC2\xB0"
    "C\r\n"
    "0:35:10  Door open\r\n"
    "0:35:40  Door closed\r\n"
    "1:20:00  179.8\xC2\xB0"
    "C 65.0\xC2\xB0"
    "C ---\xC2\xB0"
    "C\r\n"
    "1:20:00  Finished\r\n"
    "Energy consumption:4.25kWh\r\n"
    "Cooking in Verdaro:30%\r\n"
    "HACCP data report\r\n"
    "Date:Mar 14 2009\r\n"
    "Time:14:00:00\r\n"
    "Program name:Bread\r\n"
    "0:00:00  Termination by=time Mode=hot air Chamber temp=200\xC2\xB0"
    "C Time=0:25:00 Fan speed=5 Flap=yes E/2=no\r\n"
    "0:25:00  Stopped by user\r\n";
