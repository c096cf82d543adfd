# What `cmake --install` puts under the prefix: the binary in bin/, the resource folder in
# share/tobbelkin/ (each picture once, see InstallResources.cmake), the desktop entry, the
# icons of the hicolor theme, the AppStream metainfo and the man page.
include(GNUInstallDirs)

option(TOBBELKIN_LINK_FONTS
  "Install the fonts as links to the system's font files (a package that depends on them)" OFF)

set(_desktop "${CMAKE_BINARY_DIR}/desktop")
configure_file(desktop/tobbelkin.desktop.in "${_desktop}/${TOBBELKIN_APP_ID}.desktop" @ONLY)
configure_file(desktop/tobbelkin.metainfo.xml.in "${_desktop}/${TOBBELKIN_APP_ID}.metainfo.xml" @ONLY)
configure_file(desktop/tobbelkin.6.in "${_desktop}/tobbelkin.6" @ONLY)

if(TARGET tobbelkin)
  install(TARGETS tobbelkin RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
install(FILES "${_desktop}/${TOBBELKIN_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_desktop}/${TOBBELKIN_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${_desktop}/tobbelkin.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(CODE "
  set(TOBBELKIN_RES \"${TOBBELKIN_RESOURCE_DIR}\")
  set(TOBBELKIN_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(TOBBELKIN_APP_ID \"${TOBBELKIN_APP_ID}\")
  set(TOBBELKIN_LINK_FONTS ${TOBBELKIN_LINK_FONTS})
  set(TOBBELKIN_FONT_TABLE \"${CMAKE_SOURCE_DIR}/tools/fonts/fonts.txt\")")
install(SCRIPT cmake/InstallResources.cmake)
