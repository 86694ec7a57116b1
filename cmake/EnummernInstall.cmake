# Installation and the Debian package.
#
# The programs find their database through their own location, so the program the user calls,
# the window program it hands a window start to, the data file and the index live together in
# the program's folder ENUMMERN_INSTALL_APPDIR (<prefix>/lib/enummern), and <prefix>/bin/enummern
# is a relative link to the program there (/proc/self/exe resolves the link). The index is
# built at install time from the installed data file, so the installed program finds it current
# and never has to write into a folder the user cannot write to.
#
# Two components, as keepassxc-cli beside KeePassXC: "Terminal" is the program `enummern`, its
# data, index, manual page, completion and documents, which is all a build without the windows
# (ENUMMERN_GUI=OFF) installs; "Window" adds the window program and its desktop entry,
# metainfo and icon.

set(ENUMMERN_APP_ID example.ravemark.enummern)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME Terminal)

set(_enummern_programs enummern)
install(TARGETS enummern RUNTIME DESTINATION ${ENUMMERN_INSTALL_APPDIR} COMPONENT Terminal)
if(TARGET enummern-window)
  list(APPEND _enummern_programs enummern-window)
  install(TARGETS enummern-window RUNTIME DESTINATION ${ENUMMERN_INSTALL_APPDIR} COMPONENT Window)
endif()
# The text recognition the programs load from beside themselves when they read a picture.
if(TARGET enummern-picture)
  list(APPEND _enummern_programs picture/enummern-picture.so)
  install(TARGETS enummern-picture LIBRARY DESTINATION ${ENUMMERN_INSTALL_APPDIR}/picture COMPONENT Terminal
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
install(FILES ${ENUMMERN_DATA_FILE} DESTINATION ${ENUMMERN_INSTALL_APPDIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# What the install steps below need to know of this build.
install(CODE "
  set(_enummern_app \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ENUMMERN_INSTALL_APPDIR}\")
  set(_enummern_bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  set(_enummern_strip \"${CMAKE_STRIP}\")
  set(_enummern_programs \"${_enummern_programs}\")")

# A stripped install (cpack's too) strips as Debian does: the compilers' version notes in
# .comment go as well.
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(_enummern_program IN LISTS _enummern_programs)
      if(NOT EXISTS "${_enummern_app}/${_enummern_program}")
        continue() # a component installed alone
      endif()
      execute_process(COMMAND "${_enummern_strip}" --remove-section=.comment --remove-section=.note
                              "${_enummern_app}/${_enummern_program}"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
]])

# The index with the data tool of this build, and the link in bin. Both are made here rather
# than copied, so they go into the install manifest by hand.
install(CODE [[
  set(_enummern_dat "${_enummern_app}/enummern.dat")
  set(_enummern_idx "${_enummern_app}/enummern.idx")
  message(STATUS "Index erstellen: ${_enummern_idx}")
  execute_process(COMMAND "$<TARGET_FILE:enummern-data>" index "${_enummern_dat}" "${_enummern_idx}"
                  RESULT_VARIABLE _enummern_rc)
  if(NOT _enummern_rc EQUAL 0)
    message(FATAL_ERROR "enummern-data index ist gescheitert (${_enummern_rc})")
  endif()
  file(CHMOD "${_enummern_idx}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_enummern_idx}")

  set(_enummern_link "${_enummern_bin}/enummern")
  file(RELATIVE_PATH _enummern_target "${_enummern_bin}" "${_enummern_app}/enummern")
  message(STATUS "Verweis erstellen: ${_enummern_link} -> ${_enummern_target}")
  file(MAKE_DIRECTORY "${_enummern_bin}")
  file(REMOVE "${_enummern_link}")
  file(CREATE_LINK "${_enummern_target}" "${_enummern_link}" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_enummern_link}")
]])

set(ENUMMERN_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
if(TARGET enummern-window)
  install(FILES ${ENUMMERN_PACKAGING_DIR}/enummern.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
          COMPONENT Window)
  install(FILES ${ENUMMERN_PACKAGING_DIR}/enummern.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
          RENAME ${ENUMMERN_APP_ID}.metainfo.xml COMPONENT Window)
  install(FILES ${ENUMMERN_PACKAGING_DIR}/enummern.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          COMPONENT Window)
endif()
install(FILES ${ENUMMERN_PACKAGING_DIR}/enummern.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME enummern)

# The manual page and the changelog are installed compressed, as Debian keeps them; gzip -n
# leaves name and time out, so the same source gives the same bytes.
find_program(ENUMMERN_GZIP gzip REQUIRED)
set(_enummern_gz_dir ${PROJECT_BINARY_DIR}/packaging)
set(_enummern_gz_files)
foreach(_source man/enummern.1 debian/changelog)
  get_filename_component(_name ${_source} NAME)
  add_custom_command(OUTPUT ${_enummern_gz_dir}/${_name}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${ENUMMERN_PACKAGING_DIR}/${_source} ${_enummern_gz_dir}/${_name}
                     COMMAND ${ENUMMERN_GZIP} -9nf ${_enummern_gz_dir}/${_name}
                     DEPENDS ${ENUMMERN_PACKAGING_DIR}/${_source}
                     VERBATIM)
  list(APPEND _enummern_gz_files ${_enummern_gz_dir}/${_name}.gz)
endforeach()
add_custom_target(enummern_compressed_docs ALL DEPENDS ${_enummern_gz_files})
install(FILES ${_enummern_gz_dir}/enummern.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# QUELLEN.md names the data's sources and says that they are no medical advice; the About
# window points to it there.
install(FILES ${_enummern_gz_dir}/changelog.gz ${ENUMMERN_PACKAGING_DIR}/debian/copyright
              ${PROJECT_SOURCE_DIR}/data/QUELLEN.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${ENUMMERN_PACKAGING_DIR}/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME enummern)

# ---- Debian package (cpack) ------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME enummern)
set(CPACK_PACKAGE_VENDOR Ravemark)
set(CPACK_PACKAGE_CONTACT "Ravemark <info@ravemark.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Nachschlagewerk für Lebensmittelzusatzstoffe (E-Nummern)")
# One string: separate arguments would become a list with ";" in the control file.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Zeigt zu jeder E-Nummer Bezeichnung, Herkunft, Verwendung, hauptsächliche\n"
       "Produkte und gesundheitliche Auswirkungen, blättert, sucht und exportiert einen\n"
       "Eintrag als Textbericht.\n"
       ".\n"
       "Prüft eine Zutatenliste, vom Etikett oder aus dem Online-Shop eingefügt: jeder\n"
       "Zusatzstoff in der Reihenfolge der Liste, ob er vegan oder vegetarisch ist, die\n"
       "Pflichthinweise der Verpackung und ob er in der EU noch zugelassen ist (im\n"
       "Fenster \"Zutatenliste prüfen\" und mit 'enummern --ingredients').\n"
       ".\n"
       "Im Terminal beantworten 'enummern E330' und 'enummern --search WORT' dieselben\n"
       "Fragen.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://ravemark.example/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Ravemark <info@ravemark.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# With dpkg-shlibdeps (dpkg-dev) the package depends on exactly the libraries the program
# links; without it, on the Qt 6 widgets runtime that brings the rest along.
find_program(ENUMMERN_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(ENUMMERN_FILE_TOOL file)
# The window's layout is checked with DejaVu Sans, the font it falls back to; the window
# needs Qt's platform plugins (only recommended by Qt's own packages) and, for its icon where
# the icon theme lacks it, Qt's SVG support; the links open through xdg-open. A picture of a
# label is read with Tesseract's German model. A package without the windows needs no window parts.
set(_enummern_depends "")
set(_enummern_fallback_depends "libc6, libstdc++6")
if(TARGET enummern-window)
  set(_enummern_depends "fonts-dejavu-core, qt6-qpa-plugins, libqt6svg6")
  set(_enummern_fallback_depends "libqt6widgets6 (>= 6.2), libc6, libstdc++6, ")
endif()
if(TARGET enummern-picture)
  if(_enummern_depends)
    string(APPEND _enummern_depends ", ")
  else()
    string(APPEND _enummern_fallback_depends ", ")
  endif()
  string(APPEND _enummern_depends "tesseract-ocr-deu")
endif()
if(ENUMMERN_DPKG_SHLIBDEPS AND ENUMMERN_FILE_TOOL)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # appended to the list below
else()
  string(PREPEND _enummern_depends "${_enummern_fallback_depends}")
  if(TARGET enummern-picture)
    string(PREPEND _enummern_depends "libtesseract5, liblept5, ")
  endif()
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${_enummern_depends}")
if(TARGET enummern-window)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils") # the About window's links
endif()

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/build/;/out/;/\\\\.git/;/\\\\.cache/")

include(CPack)
