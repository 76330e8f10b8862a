# CPack: `cpack -G DEB` in a Release tree makes a Debian package of the installation.
# The libraries the executables link are found by dpkg-shlibdeps (package dpkg-dev); what the
# application loads only at run time is declared here: the EMF converter, ImageMagick's WMF
# reader, and Qt's picture-format plugins.
set(ZENTRO_PACKAGE_MAINTAINER "Zentro Combi SW maintainers <maintainers@zentro-combi.invalid>"
    CACHE STRING "Maintainer named in the packages")
set(ZENTRO_DEB_RUNTIME_DEPENDS
    "libemf2svg1, libuemf0, libmagickcore-6.q16-6-extra, qt6-image-formats-plugins"
    CACHE STRING "Packages the application loads at run time, for the Debian package")

set(CPACK_PACKAGE_NAME zentro-combi)
set(CPACK_PACKAGE_VENDOR "Zentro Combi SW")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Cooking programs and HACCP records of professional combi ovens")
set(CPACK_PACKAGE_DESCRIPTION
    "Zentro Combi SW prepares the program files of Kavrin (.pms) and Solvek (.zsp) combi ovens\n\
and shows the HACCP record files (.haccp) the ovens write, as lists and graphs, for\n\
food-safety audits; it exports and prints them as PDF and CSV. zentro-cli does the same\n\
from the command line.")
set(CPACK_PACKAGE_CONTACT ${ZENTRO_PACKAGE_MAINTAINER})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS ${ZENTRO_DEB_RUNTIME_DEPENDS})
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZENTRO_PACKAGE_MAINTAINER})

include(CPack)
