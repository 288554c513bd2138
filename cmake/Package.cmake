# `cpack -G DEB`: a Debian package of the installed files, with the shared-library dependencies
# derived by dpkg-shlibdeps from the program itself.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolmaven)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tolmaven developers")
set(CPACK_PACKAGE_CONTACT "Tolmaven developers <developers@tolmaven.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small IRC chat client")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# The install rules see /usr as their prefix and the staging folder as DESTDIR, so the desktop
# entry names /usr/bin/tolmaven.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The platform plugins are loaded at run time, so no library dependency names them; without one
# the client cannot open a window. The free fonts draw the symbols that a channel window shows
# for control characters (the default fonts have no glyph for them).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-freefont-ttf")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_DESCRIPTION "Tolmaven is a desktop chat client for Internet Relay Chat servers. One main
window holds a window per channel; each shows the channel's traffic above an
input pane.")
# Only the program's own files; tests and benchmarks are never installed.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")

include(CPack)
