# What `cmake --install` puts under a prefix, and the Debian package CPack builds of it:
#   bin/tavron, bin/tavron-levels                the game and the level tools
#   share/tavron/                                the content (levels, their solutions, ...)
#   share/applications/tavron.desktop            the desktop entry
#   share/icons/hicolor/<N>x<N>/apps/tavron.png  the icon, drawn at build time by tavron-icon
# The game finds share/tavron from its own place (see eng::ContentLocation), so any prefix works.
if(NOT TARGET tavron OR NOT TARGET tavron-levels)
  return()
endif()

install(TARGETS tavron tavron-levels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${TAVRON_INSTALL_CONTENT_DIR})
configure_file(${CMAKE_SOURCE_DIR}/cmake/install/tavron.desktop.in
               ${CMAKE_BINARY_DIR}/install/${TAVRON_PACKAGE_NAME}.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/${TAVRON_PACKAGE_NAME}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${TAVRON_PACKAGE_NAME})

# `cpack --preset release` (after building the release preset) writes build/release/tavron_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TAVRON_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tavron developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual 3D screw puzzle: lift screws, free the plates, clear the board")
set(CPACK_PACKAGE_DESCRIPTION
    "Coloured plates are pinned to a board by screws. Tap a screw to lift it and a free hole to drive it in; a plate with no screws left slides off the board. Clear every plate to win. Ropes and ice make the boards harder. Also ships tavron-levels, the level designers' tools.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tavron developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; the font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
