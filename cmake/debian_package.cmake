# `cpack -G DEB` in the build folder makes soilohms_VERSION_ARCH.deb of the installed files.
set(SOILOHMS_MAINTAINER "SOILOHMS maintainers <maintainers@users.noreply.c-seed-6cb6724f.example>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME soilohms)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${SOILOHMS_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION
    "A full-screen 80 x 25 text-mode program for radio amateurs and others who plan or\n"
    "check earth (ground) connections: soil resistivity from measurements on one or three\n"
    "rods, and the resistance to earth of plates, rods in parallel and systems of buried\n"
    "radial wires. Its commands compute the same for lists and ranges of values and write\n"
    "tables, CSV or JSON for other programs.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
# The library packages the program links to, found by dpkg-shlibdeps (from dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
