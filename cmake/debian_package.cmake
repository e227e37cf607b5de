# `cpack -G DEB` in the build folder makes soilohms_VERSION_ARCH.deb of the installed files.
set(SOILOHMS_MAINTAINER "SOILOHMS maintainers <maintainers@users.noreply.c-seed-6cb6724f.example>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME soilohms)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${SOILOHMS_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
# Lines of the extended description stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "A full-screen 80 x 25 text-mode program for radio amateurs and others\n"
    "who plan or check earth (ground) connections: soil resistivity from\n"
    "measurements on one or three rods, and the resistance to earth of plates,\n"
    "rods in parallel and systems of buried radial wires. Its commands compute\n"
    "the same for lists and ranges of values and write tables, CSV or JSON for\n"
    "other programs.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
# The library packages the program links to, found by dpkg-shlibdeps (from dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
