workbench_test(test_expression
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/test_expression_lexique.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_expression_arbre.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_expression_evaluation.cpp
  LIBS expression)
