# Where the program finds its data, and the installed program itself:
# cmake --install into a folder of the build, the installed executable started
# offscreen and the command-line tool beside it run, and the Debian package
# built, listed and started unpacked.
if(TARGET workbench_gui)
  workbench_test(test_installation
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_installation.cpp ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()

if(TARGET workbench)
  set(installation_parametres
    -DSOURCE=${PROJECT_SOURCE_DIR}
    -DCONSTRUCTION=${PROJECT_BINARY_DIR}
    -DBINDIR=${CMAKE_INSTALL_BINDIR}
    -DDATADIR=${CMAKE_INSTALL_DATADIR}
    -DMANDIR=${CMAKE_INSTALL_MANDIR}
    -DDONNEES=${WORKBENCH_DOSSIER_DONNEES}
    -DDOC=${WORKBENCH_DOSSIER_DOC}
    -DNOM=${WORKBENCH_NOM})
  add_test(NAME installation_demarrage
    COMMAND ${CMAKE_COMMAND} ${installation_parametres}
            -DESSAI=${CMAKE_CURRENT_BINARY_DIR}/installation_demarrage
            -P ${CMAKE_CURRENT_LIST_DIR}/installation/demarrage.cmake)
  set_tests_properties(installation_demarrage PROPERTIES TIMEOUT 300)

  find_program(DPKG_DEB dpkg-deb)
  find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
  find_program(FILE_COMMANDE file)
  if(DPKG_DEB AND DPKG_SHLIBDEPS AND FILE_COMMANDE)
    add_test(NAME installation_paquet
      COMMAND ${CMAKE_COMMAND} ${installation_parametres}
              -DESSAI=${CMAKE_CURRENT_BINARY_DIR}/installation_paquet
              -DCPACK=${CMAKE_CPACK_COMMAND} -DDPKG_DEB=${DPKG_DEB}
              -P ${CMAKE_CURRENT_LIST_DIR}/installation/paquet.cmake)
    set_tests_properties(installation_paquet PROPERTIES TIMEOUT 300)
  else()
    message(STATUS "installation_paquet: dpkg-deb, dpkg-shlibdeps or file is missing (scripts/setup installs them)")
  endif()
endif()
