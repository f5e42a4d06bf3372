kavrio_add_test(NAME test_main_window LABEL ui SOURCES test_main_window.cpp LIBS kv_ui)
# The view state on its widgets: a progress bar moved by a long loop.
kavrio_add_test(NAME test_view_binder LABEL ui SOURCES test_view_binder.cpp LIBS kv_ui)
# The goods rows behind a proxy model.
kavrio_add_test(NAME test_goods_delegate LABEL ui SOURCES test_goods_delegate.cpp LIBS kv_ui)
# The order screen runs on the demo references that gendata writes.
kavrio_add_test(NAME test_order_ui LABEL ui SOURCES test_order_ui.cpp LIBS kv_ui)
target_compile_definitions(test_order_ui PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>")
add_dependencies(test_order_ui gendata)
kavrio_add_test(NAME test_reference_ui LABEL ui SOURCES test_reference_ui.cpp LIBS kv_ui)
target_compile_definitions(test_reference_ui PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>")
add_dependencies(test_reference_ui gendata)
kavrio_add_test(NAME test_order_placing_ui LABEL ui SOURCES test_order_placing_ui.cpp LIBS kv_ui)
target_compile_definitions(test_order_placing_ui PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>")
add_dependencies(test_order_placing_ui gendata)
# The main window against the demo office's FTP server on 127.0.0.1.
kavrio_add_test(NAME test_exchange_ui LABEL ui SOURCES test_exchange_ui.cpp LIBS kv_ui)
target_compile_definitions(test_exchange_ui PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>"
  KAVRIO_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_dependencies(test_exchange_ui gendata)
# A client line and a goods line of 10 MB on the main window.
kavrio_add_test(NAME test_long_lines_ui LABEL ui SOURCES test_long_lines_ui.cpp LIBS kv_ui)
target_compile_definitions(test_long_lines_ui PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>")
add_dependencies(test_long_lines_ui gendata)
# The placing stages and the dialog form against the demo office's FTP server on 127.0.0.1.
kavrio_add_test(NAME test_placing_ui LABEL ui SOURCES test_placing_ui.cpp LIBS kv_ui)
target_compile_definitions(test_placing_ui PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>"
  KAVRIO_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_dependencies(test_placing_ui gendata)
# Every control, job and operation the logic names exists in the real main window.
kavrio_add_test(NAME test_wiring_ui LABEL ui SOURCES test_wiring_ui.cpp LIBS kv_ui)
target_compile_definitions(test_wiring_ui PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>")
add_dependencies(test_wiring_ui gendata)
# The login window and the connection codes against the demo office's FTP server on 127.0.0.1.
kavrio_add_test(NAME test_login_ui LABEL ui SOURCES test_login_ui.cpp LIBS kv_ui)
target_compile_definitions(test_login_ui PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>"
  KAVRIO_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_dependencies(test_login_ui gendata)
# A payment on the demo data: binding, keypad, payment kinds and the files.
kavrio_add_test(NAME test_payment_ui LABEL ui SOURCES test_payment_ui.cpp LIBS kv_ui)
target_compile_definitions(test_payment_ui PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>")
add_dependencies(test_payment_ui gendata)
# The reports tab and the order history on the demo references and a day of archived orders.
kavrio_add_test(NAME test_reports_ui LABEL ui SOURCES test_reports_ui.cpp LIBS kv_ui)
target_compile_definitions(test_reports_ui PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>")
add_dependencies(test_reports_ui gendata)
# A row of the search window's result list: the name and the price apart.
kavrio_add_test(NAME test_find_row_delegate LABEL ui SOURCES test_find_row_delegate.cpp LIBS kv_ui)
# The search window over the demo goods and clients.
kavrio_add_test(NAME test_search_ui LABEL ui SOURCES test_search_ui.cpp LIBS kv_ui)
target_compile_definitions(test_search_ui PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>")
add_dependencies(test_search_ui gendata)
# Office and agent texts written as markup, shown as typed on the demo data.
kavrio_add_test(NAME test_plain_text_ui LABEL ui SOURCES test_plain_text_ui.cpp LIBS kv_ui)
target_compile_definitions(test_plain_text_ui PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>")
add_dependencies(test_plain_text_ui gendata)
# The settings screens on the demo's descriptors.
kavrio_add_test(NAME test_settings_ui LABEL ui SOURCES test_settings_ui.cpp LIBS kv_ui)
target_compile_definitions(test_settings_ui PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>")
add_dependencies(test_settings_ui gendata)

# The window's proportions, the goods list's zoom and scroll mode on the demo data.
kavrio_add_test(NAME test_layout_ui LABEL ui SOURCES test_layout_ui.cpp LIBS kv_ui)
target_compile_definitions(test_layout_ui PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>")
add_dependencies(test_layout_ui gendata)
# The program killed mid-order and started again: the child is this test itself.
kavrio_add_test(NAME test_order_kill_ui LABEL ui SOURCES test_order_kill_ui.cpp LIBS kv_ui)
target_compile_definitions(test_order_kill_ui PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>")
add_dependencies(test_order_kill_ui gendata)
# Every tab and dialog, upright and lying: targets a finger high and wide, captions whole.
kavrio_add_test(NAME test_touch_targets_ui LABEL ui SOURCES test_touch_targets_ui.cpp LIBS kv_ui)
target_compile_definitions(test_touch_targets_ui PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>")
add_dependencies(test_touch_targets_ui gendata)
# The order screen under real X input (xdotool on Xvfb): rows tapped where the finger saw them,
# a double tap on a scrolling list.
kavrio_add_test(NAME test_real_input_ui LABEL ui X11 SOURCES test_real_input_ui.cpp LIBS kv_ui)
target_compile_definitions(test_real_input_ui PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>")
add_dependencies(test_real_input_ui gendata)
# An order's life under real X input: the placing's questions, long quantities and the basket's
# total, a cancelled restored order, "Обновить" with an order open, a kill right after "Да".
kavrio_add_test(NAME test_real_input_order_ui LABEL ui X11 SOURCES test_real_input_order_ui.cpp LIBS kv_ui)
target_compile_definitions(test_real_input_order_ui PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>"
  KAVRIO_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_dependencies(test_real_input_order_ui gendata)
# A long page shown a slice at a time looks as one document does.
kavrio_add_test(NAME test_page_view LABEL ui SOURCES test_page_view.cpp LIBS kv_ui)
