# What `cmake --install` puts under the prefix: the program, its desktop entry, its icons in the
# hicolor theme and its manual page.
include(GNUInstallDirs)

install(TARGETS tolmaven RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The desktop entry names the installed program by its absolute path. The prefix is only known
# at install time (`cmake --install --prefix`), so the entry is written then.
set(TOLMAVEN_DESKTOP_IN ${PROJECT_SOURCE_DIR}/data/tolmaven.desktop.in)
install(CODE "
  set(bindir \"${CMAKE_INSTALL_BINDIR}\")
  if(NOT IS_ABSOLUTE \"\${bindir}\")
    set(bindir \"\${CMAKE_INSTALL_PREFIX}/\${bindir}\")
  endif()
  set(program \"\${bindir}/tolmaven\")
  if(program MATCHES \"[%\\n\\t]\")
    # Launchers cannot name such a path; rely on the search path.
    set(TOLMAVEN_DESKTOP_EXEC tolmaven)
  elseif(program MATCHES \"[^A-Za-z0-9/._+,:=@-]\")
    # Quoted by the desktop entry rules, then with backslashes doubled as in any string value.
    string(REGEX REPLACE \"([\\\"`$\\\\\\\\])\" \"\\\\\\\\\\\\1\" quoted \"\${program}\")
    string(REPLACE \"\\\\\" \"\\\\\\\\\" quoted \"\${quoted}\")
    set(TOLMAVEN_DESKTOP_EXEC \"\\\"\${quoted}\\\"\")
  else()
    set(TOLMAVEN_DESKTOP_EXEC \"\${program}\")
  endif()
  # One folder per destination, so that installs to different places may run at once.
  string(MD5 dest \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(entry \"${PROJECT_BINARY_DIR}/install/desktop-\${dest}/tolmaven.desktop\")
  configure_file(\"${TOLMAVEN_DESKTOP_IN}\" \"\${entry}\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES \"\${entry}\")
")

foreach(size 16 32 48 128)
  install(FILES ${PROJECT_SOURCE_DIR}/res/icons/tolmaven-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME tolmaven.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/res/icons/tolmaven.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

configure_file(${PROJECT_SOURCE_DIR}/data/tolmaven.1.in ${PROJECT_BINARY_DIR}/install/tolmaven.1
  @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/install/tolmaven.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
