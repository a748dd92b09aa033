# Continuous training and the error history in their windows, offscreen, and
# the seed of the generator across two runs of the program.
if(TARGET workbench_gui)
  workbench_test(test_workbench_continu
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_continu.cpp
            ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()

# The continuous window's settings: the names of its algorithms, its note's
# room, the last run's status cleared by a change of setting.
if(TARGET workbench_gui)
  workbench_test(test_workbench_continu_reglages
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_continu_reglages.cpp
            ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()

# The seed across two runs of the program: a small program that drives the
# real windows once, run twice by the test as child processes.
if(TARGET workbench_gui)
  add_executable(essai_graine ${CMAKE_CURRENT_LIST_DIR}/essai_graine.cpp)
  target_link_libraries(essai_graine PRIVATE workbench_gui)
  workbench_test(test_workbench_continu_graine
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_continu_graine.cpp
    LIBS workbench_gui)
  add_dependencies(test_workbench_continu_graine essai_graine)
  target_compile_definitions(test_workbench_continu_graine PRIVATE ESSAI_GRAINE="$<TARGET_FILE:essai_graine>")
endif()

# The pictures of a continuous training run on the hourly Seattle series
# (scripts/capture_continu), from the shipped catalogue and series.
if(TARGET workbench_gui)
  add_executable(capture_continu ${CMAKE_CURRENT_LIST_DIR}/capture_continu.cpp)
  target_link_libraries(capture_continu PRIVATE workbench_gui)
  target_compile_definitions(capture_continu PRIVATE DONNEES="${PROJECT_SOURCE_DIR}/resources")
endif()

# The pictures of a fit judged on a division of the Seattle series
# (scripts/capture_division), from the shipped catalogue and series.
if(TARGET workbench_gui)
  add_executable(capture_division ${CMAKE_CURRENT_LIST_DIR}/capture_division.cpp)
  target_link_libraries(capture_division PRIVATE workbench_gui)
  target_compile_definitions(capture_division PRIVATE DONNEES="${PROJECT_SOURCE_DIR}/resources")
endif()
