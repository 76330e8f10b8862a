# Where an installation puts things. Executables go to bin/. The language files and the user
# guide go to share/zentro-combi/ on Linux, as desktops expect; on Windows they stay in
# Languages/ and Help/ beside the executable, where the application has always kept them. The
# application looks beside itself first and then at ZENTRO_DATA_FROM_BIN, the data folder's
# place relative to the executable's folder, so a moved installation still finds its data.
include(GNUInstallDirs)

if(WIN32)
    set(ZENTRO_INSTALL_DATADIR ${CMAKE_INSTALL_BINDIR})
else()
    set(ZENTRO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/zentro-combi)
endif()
set(ZENTRO_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/zentro-combi)

if(IS_ABSOLUTE ${ZENTRO_INSTALL_DATADIR})
    set(zentro_full_datadir ${ZENTRO_INSTALL_DATADIR})
else()
    set(zentro_full_datadir ${CMAKE_INSTALL_PREFIX}/${ZENTRO_INSTALL_DATADIR})
endif()
file(RELATIVE_PATH ZENTRO_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${zentro_full_datadir})
if(ZENTRO_DATA_FROM_BIN STREQUAL "")
    set(ZENTRO_DATA_FROM_BIN .)
endif()

# The menu entry, the file types and the icons of a freedesktop desktop (Linux and the BSDs).
if(UNIX AND NOT APPLE)
    set(ZENTRO_DESKTOP_INTEGRATION ON)
else()
    set(ZENTRO_DESKTOP_INTEGRATION OFF)
endif()
