# Installation under a prefix and the Debian package.
#
#   cmake --install build --prefix /usr/local
#   scripts/package                      (a .deb in build/paquet/)
#
# Layout under the prefix (GNUInstallDirs):
#   bin/workbench, bin/workbench-cli
#   share/man/man1/           workbench-cli.1
#   share/workbench/          aide.html, the shipped fonctions.ini, the example series
#   share/applications/       workbench.desktop
#   share/icons/hicolor/      the icon, scalable and in PNG sizes
#   share/doc/workbench/      DONNEES.md, LICENCES.md
# Both programs find their data folder from their own place
# (platform/donnees.h), so an installed tree can be moved whole; the user's
# catalogue then lives in the per-user configuration folder.
if(NOT TARGET workbench)
  return()
endif()
include(GNUInstallDirs)

set(WORKBENCH_NOM workbench)
set(WORKBENCH_DOSSIER_DONNEES ${CMAKE_INSTALL_DATADIR}/${WORKBENCH_NOM})
set(WORKBENCH_DOSSIER_DOC ${CMAKE_INSTALL_DATAROOTDIR}/doc/${WORKBENCH_NOM})

# The data folder as seen from the installed executable ("../share/workbench").
file(RELATIVE_PATH workbench_donnees_relatif ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/${WORKBENCH_NOM})
foreach(cible platform_qt workbench_cli)
  if(TARGET ${cible})
    target_compile_definitions(${cible} PRIVATE
      WORKBENCH_DONNEES_RELATIF="${workbench_donnees_relatif}"
      WORKBENCH_NOM_DONNEES="${WORKBENCH_NOM}")
  endif()
endforeach()

set(ressources ${PROJECT_SOURCE_DIR}/resources)
file(GLOB workbench_series CONFIGURE_DEPENDS ${ressources}/*.prv)
install(TARGETS workbench RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET workbench-cli)
  install(TARGETS workbench-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/cli/workbench-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${ressources}/aide.html ${ressources}/fonctions.ini ${workbench_series}
        DESTINATION ${WORKBENCH_DOSSIER_DONNEES})
install(FILES ${ressources}/workbench.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# hicolor keeps each size's icons in an "apps" folder of its own.
foreach(taille scalable 48x48 256x256)
  file(GLOB icone ${ressources}/icones/${taille}/workbench.*)
  install(FILES ${icone} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${taille}/apps)
endforeach()
# copyright: where Debian looks for the package's licences.
install(FILES ${ressources}/DONNEES.md ${ressources}/LICENCES.md ${ressources}/copyright
        DESTINATION ${WORKBENCH_DOSSIER_DOC})

# The Debian package. Its dependencies are the packages of the libraries the
# executable links, found by dpkg-shlibdeps (Qt's platform plugins, loaded at
# run time, come with libqt6gui6); xdg-utils lets "aide" open the help page,
# qt6-translations-l10n puts Qt's own texts (dialogs, standard buttons) in the
# user's language.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${WORKBENCH_NOM})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Workbench MLP <workbench@localhost>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "regression and forecasting with a multilayer perceptron")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A desktop workbench for regression and time-series forecasting with a\nmultilayer perceptron trained by back-propagation, with its help page, a\ncatalogue of target functions and two real example series, and\nworkbench-cli, which trains, forecasts and evaluates from scripts. Its\ninterface is in French.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
