# cmake --install into a prefix of the test's own: every file in its place,
# the installed program starts offscreen and finds its data there, and still
# does once the installed tree has moved.
include(${CMAKE_CURRENT_LIST_DIR}/outils.cmake)
foreach(v SOURCE CONSTRUCTION ESSAI BINDIR DATADIR MANDIR DONNEES DOC NOM)
  if(NOT DEFINED ${v})
    echec("${v} n'est pas donné")
  endif()
endforeach()

file(REMOVE_RECURSE ${ESSAI})
set(prefixe ${ESSAI}/prefixe)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${CONSTRUCTION} --prefix ${prefixe}
                RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
if(statut)
  echec("cmake --install a échoué :\n${sortie}${erreurs}")
endif()
verifier_arbre(${prefixe})
demarrer(${prefixe}/${BINDIR}/${NOM} ${ESSAI}/config ${prefixe}/${DONNEES})
verifier_arbre(${prefixe})  # the shipped files as they were

set(deplace ${ESSAI}/deplace)
file(RENAME ${prefixe} ${deplace})
demarrer(${deplace}/${BINDIR}/${NOM} ${ESSAI}/config ${deplace}/${DONNEES})
