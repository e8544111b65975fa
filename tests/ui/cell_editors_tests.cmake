# Tests of the cell editors' standalone pieces, on real widgets, offscreen.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

add_executable(varnelo_chord_menu_test ${CMAKE_CURRENT_LIST_DIR}/chord_menu_test.cpp)
add_executable(varnelo_grid_click_filter_test ${CMAKE_CURRENT_LIST_DIR}/grid_click_filter_test.cpp)
add_executable(varnelo_cell_editor_geometry_test ${CMAKE_CURRENT_LIST_DIR}/cell_editor_geometry_test.cpp)

foreach(test_target IN ITEMS varnelo_chord_menu_test varnelo_grid_click_filter_test
                             varnelo_cell_editor_geometry_test)
  target_link_libraries(${test_target} PRIVATE varnelo_cell_editors Qt6::Test varnelo_warnings)
  set_target_properties(${test_target} PROPERTIES AUTOMOC ON)
  add_test(NAME ${test_target} COMMAND ${test_target})
  set_tests_properties(${test_target} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endforeach()
