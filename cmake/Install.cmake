# Installing the game: the program, its private libraries, its data files under share/parkwell, and what a desktop
# needs to list it (a .desktop entry, icons, AppStream metadata); and a Debian package of all that through CPack
# (`cpack -G DEB` in the build folder).
include(GNUInstallDirs)

# The engine and the game are shared libraries of the game's own; they go to a folder of their own, which the
# program finds relative to itself, so an installed tree can be moved as a whole.
set(PARKWELL_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/parkwell)
set(PARKWELL_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/parkwell)
file(RELATIVE_PATH parkwell_libs_from_bin /${CMAKE_INSTALL_BINDIR} /${PARKWELL_INSTALL_LIBDIR})
file(RELATIVE_PATH parkwell_data_from_bin /${CMAKE_INSTALL_BINDIR} /${PARKWELL_INSTALL_DATADIR})
set(CMAKE_INSTALL_RPATH "$ORIGIN" "$ORIGIN/${parkwell_libs_from_bin}")
# Where the program looks for its data when it runs installed: relative to its own folder.
set(PARKWELL_DATA_FROM_BINARY ${parkwell_data_from_bin})

set(PARKWELL_APP_ID com.parkwell.game)
set(PARKWELL_RELEASE_DATE 2026-12-31)

function(parkwell_install_rules)
  install(TARGETS parkwell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS ${PARKWELL_ENGINE_MODULES} parkwell_game LIBRARY DESTINATION ${PARKWELL_INSTALL_LIBDIR})
  # The scripts that write the showcase are tools, not data.
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${PARKWELL_INSTALL_DATADIR}
          PATTERN "*.py" EXCLUDE PATTERN "__pycache__" EXCLUDE)

  set(packaging ${PROJECT_SOURCE_DIR}/packaging)
  install(FILES ${packaging}/${PARKWELL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(DIRECTORY ${packaging}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  configure_file(${packaging}/${PARKWELL_APP_ID}.metainfo.xml.in
                 ${PROJECT_BINARY_DIR}/${PARKWELL_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${PARKWELL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  set(CPACK_PACKAGE_NAME parkwell)
  set(CPACK_PACKAGE_VENDOR "The Parkwell developers")
  set(CPACK_PACKAGE_CONTACT "The Parkwell developers <games@parkwell.example>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D car-parking game")
  set(CPACK_PACKAGE_DESCRIPTION
      "Choose a vehicle, pick a mode and a level, and park in the marked bay facing the right way before the clock runs out. Four modes: easy and hard parking, city cargo with a trailer, and an open city with traffic.")
  set(CPACK_PACKAGE_HOMEPAGE_URL "https://parkwell.example/")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  # The dependencies are the Debian packages of the libraries the program and its own libraries link, as
  # dpkg-shlibdeps finds them; the game's own libraries are in the package.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The GL driver (Mesa here) is loaded at run time through libglvnd, not linked.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
  set(CPACK_GENERATOR DEB)
  include(CPack)
endfunction()
