# Long actions through the real windows, offscreen: the progress window, its
# "arrêter", the continuous run's Stop during a long pass, and when what
# shows shows.
if(TARGET workbench_gui)
  workbench_test(test_workbench_attente
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_attente.cpp ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()

# The picture of a long pass's progress window over the main window
# (scripts/capture_attente), from the shipped catalogue.
if(TARGET workbench_gui)
  add_executable(capture_attente ${CMAKE_CURRENT_LIST_DIR}/capture_attente.cpp)
  target_link_libraries(capture_attente PRIVATE workbench_gui)
  target_compile_definitions(capture_attente PRIVATE DOSSIER_PROGRAMME="${PROJECT_SOURCE_DIR}/resources")
endif()
