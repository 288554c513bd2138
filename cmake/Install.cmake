# What `cmake --install` puts under the prefix: the program, its desktop entry, its AppStream
# metadata, its icons in the hicolor theme, its manual page, and its copyright and changelog.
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

install(FILES ${PROJECT_SOURCE_DIR}/data/org.example.tolmaven.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog are installed compressed, as Debian has them; gzip -n
# leaves out the name and time, so the files are the same on every build.
configure_file(${PROJECT_SOURCE_DIR}/data/tolmaven.1.in ${PROJECT_BINARY_DIR}/install/tolmaven.1
  @ONLY)
set(TOLMAVEN_GZ_DIR ${PROJECT_BINARY_DIR}/install/gz)
set(TOLMAVEN_GZ_FILES ${TOLMAVEN_GZ_DIR}/tolmaven.1.gz ${TOLMAVEN_GZ_DIR}/changelog.gz)
add_custom_command(OUTPUT ${TOLMAVEN_GZ_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TOLMAVEN_GZ_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_BINARY_DIR}/install/tolmaven.1
          ${PROJECT_SOURCE_DIR}/data/changelog ${TOLMAVEN_GZ_DIR}
  COMMAND gzip -9nf ${TOLMAVEN_GZ_DIR}/tolmaven.1 ${TOLMAVEN_GZ_DIR}/changelog
  DEPENDS ${PROJECT_BINARY_DIR}/install/tolmaven.1 ${PROJECT_SOURCE_DIR}/data/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(tolmaven_docs ALL DEPENDS ${TOLMAVEN_GZ_FILES})
install(FILES ${TOLMAVEN_GZ_DIR}/tolmaven.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright ${TOLMAVEN_GZ_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tolmaven)
