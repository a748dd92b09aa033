workbench_test(test_platform SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_platform.cpp LIBS platform)
workbench_test(test_decodage SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_decodage.cpp LIBS platform)
