# Shared by the installation checks demarrage.cmake and paquet.cmake (cmake -P
# scripts). They receive SOURCE, ESSAI (their own folder in the build),
# BINDIR, DATADIR, MANDIR, DONNEES, DOC and NOM.
cmake_minimum_required(VERSION 3.25)

function(echec texte)
  message(FATAL_ERROR "${texte}")
endfunction()

# The files an installation holds, relative to its prefix, each with the
# source file it must equal ("" for the executables).
function(fichiers_attendus sortie)
  set(ressources ${SOURCE}/resources)
  set(l "${BINDIR}/${NOM}=" "${BINDIR}/${NOM}-cli=" "${MANDIR}/man1/${NOM}-cli.1=${SOURCE}/cli/${NOM}-cli.1")
  file(GLOB series ${ressources}/*.prv)
  foreach(f ${ressources}/aide.html ${ressources}/fonctions.ini ${series})
    get_filename_component(n ${f} NAME)
    list(APPEND l "${DONNEES}/${n}=${f}")
  endforeach()
  list(APPEND l
    "${DATADIR}/applications/${NOM}.desktop=${ressources}/workbench.desktop"
    "${DATADIR}/icons/hicolor/scalable/apps/${NOM}.svg=${ressources}/icones/scalable/workbench.svg"
    "${DATADIR}/icons/hicolor/48x48/apps/${NOM}.png=${ressources}/icones/48x48/workbench.png"
    "${DATADIR}/icons/hicolor/256x256/apps/${NOM}.png=${ressources}/icones/256x256/workbench.png"
    "${DOC}/DONNEES.md=${ressources}/DONNEES.md"
    "${DOC}/LICENCES.md=${ressources}/LICENCES.md"
    "${DOC}/copyright=${ressources}/copyright")
  set(${sortie} "${l}" PARENT_SCOPE)
endfunction()

# Every expected file is in the tree under prefixe, equal to its source; the
# desktop entry starts the installed executable and shows the installed icon.
# (demarrer then shows that the executable runs.)
function(verifier_arbre prefixe)
  fichiers_attendus(attendus)
  foreach(paire ${attendus})
    string(REPLACE "=" ";" paire "${paire}")
    list(GET paire 0 relatif)
    list(GET paire 1 origine)
    if(NOT EXISTS ${prefixe}/${relatif})
      echec("${relatif} manque sous ${prefixe}")
    endif()
    if(origine)
      execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${prefixe}/${relatif} ${origine}
                      RESULT_VARIABLE different)
      if(different)
        echec("${prefixe}/${relatif} n'est pas ${origine}")
      endif()
    endif()
  endforeach()
  file(STRINGS ${prefixe}/${DATADIR}/applications/${NOM}.desktop entree)
  foreach(cle Exec Icon)
    if(NOT "${cle}=${NOM}" IN_LIST entree)
      echec("l'entrée de bureau n'a pas ${cle}=${NOM} : ${entree}")
    endif()
  endforeach()
endfunction()

# The number of entries of the shipped catalogue.
function(entrees_livrees sortie)
  file(STRINGS ${SOURCE}/resources/fonctions.ini ligne REGEX "^nb_fonctions=")
  string(REPLACE "nb_fonctions=" "" n "${ligne}")
  set(${sortie} ${n} PARENT_SCOPE)
endfunction()

# The command-line tool beside exe, with the same environment as demarrer
# gives the window: it must find the same data folder, train a network on
# the shipped catalogue's first entry (an expression) and on the entry that
# names an example series by a path relative to that folder, and make
# nothing in config (the user's copy is the window's to make).
function(essayer_cli exe config)
  get_filename_component(dossier_exe ${exe} DIRECTORY)
  foreach(entree 0 5)
    set(reseau ${ESSAI}/execution/cli_${entree}.mlp)
    file(REMOVE ${reseau})
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env
              XDG_CONFIG_HOME=${config} XDG_DATA_HOME=${ESSAI}/aucun XDG_DATA_DIRS=${ESSAI}/aucun
              ${dossier_exe}/${NOM}-cli entrainer --entree ${entree} --structure 1-2-1 --algorithme passe
              --passes 3 --graine 1 --sortie ${reseau} --silencieux
      WORKING_DIRECTORY ${ESSAI}/execution
      RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs
      TIMEOUT 120)
    if(NOT statut STREQUAL "0")
      echec("${NOM}-cli (entrée ${entree}) a fini avec le statut ${statut} :\n${sortie}${erreurs}")
    endif()
    if(NOT EXISTS ${reseau})
      echec("${NOM}-cli (entrée ${entree}) n'a pas écrit ${reseau}")
    endif()
  endforeach()
  if(EXISTS ${config})
    echec("${NOM}-cli a créé ${config}")
  endif()
endfunction()

# Starts the executable offscreen in its start-up check, with the user's
# configuration in config and no data folder of the system to fall back on:
# it must come up, find its data in donnees, load the shipped catalogue and
# leave the user's copy of it in config; nothing is written beside it. The
# command-line tool beside it is tried first (essayer_cli).
function(demarrer exe config donnees)
  file(REMOVE_RECURSE ${config})
  file(MAKE_DIRECTORY ${ESSAI}/execution)
  essayer_cli(${exe} ${config})
  set(suppressions ${ESSAI}/fuites_systeme.supp)
  file(WRITE ${suppressions} "leak:libfontconfig.so\nleak:libdbus-1.so\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen WORKBENCH_ESSAI_DEMARRAGE=1
            XDG_CONFIG_HOME=${config} XDG_DATA_HOME=${ESSAI}/aucun XDG_DATA_DIRS=${ESSAI}/aucun
            LSAN_OPTIONS=suppressions=${suppressions}
            ${exe}
    WORKING_DIRECTORY ${ESSAI}/execution
    RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs
    TIMEOUT 120)
  if(NOT statut STREQUAL "0")
    echec("${exe} a fini avec le statut ${statut} :\n${sortie}${erreurs}")
  endif()
  file(REAL_PATH ${donnees} reel)
  string(FIND "${erreurs}" "dossier des données : ${reel}\n" trouve)
  if(trouve EQUAL -1)
    echec("${exe} n'a pas pris ${reel} pour dossier des données :\n${erreurs}")
  endif()
  set(catalogue ${config}/${NOM}/fonctions.ini)
  if(NOT EXISTS ${catalogue})
    echec("pas de catalogue de l'utilisateur en ${catalogue}")
  endif()
  entrees_livrees(n)
  file(STRINGS ${catalogue} compte REGEX "^nb_fonctions=")
  if(NOT compte STREQUAL "nb_fonctions=${n}")
    echec("le catalogue de l'utilisateur annonce « ${compte} », le livré ${n} entrées")
  endif()
  get_filename_component(dossier_exe ${exe} DIRECTORY)
  file(GLOB ecrits ${dossier_exe}/*)
  if(NOT ecrits STREQUAL "${exe};${exe}-cli")
    echec("${dossier_exe} tient d'autres fichiers que les exécutables : ${ecrits}")
  endif()
endfunction()
