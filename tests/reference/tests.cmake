kavrio_add_test(NAME test_goods_reference LABEL unit SOURCES test_goods_reference.cpp LIBS kv_reference)
kavrio_add_test(NAME test_client_prices LABEL unit SOURCES test_client_prices.cpp LIBS kv_reference)
kavrio_add_test(NAME test_clients_reference LABEL unit SOURCES test_clients_reference.cpp LIBS kv_reference)
kavrio_add_test(NAME test_reference_loader LABEL unit SOURCES test_reference_loader.cpp LIBS kv_reference)
# The barcode index against a search of the generated goods file's text.
kavrio_add_test(NAME test_barcode_index LABEL unit SOURCES test_barcode_index.cpp LIBS kv_reference)
target_compile_definitions(test_barcode_index PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>")
add_dependencies(test_barcode_index gendata)
# Real office files pass the check before they replace the agent's copy.
kavrio_add_test(NAME test_reference_shape LABEL unit SOURCES test_reference_shape.cpp LIBS kv_reference)
target_compile_definitions(test_reference_shape PRIVATE KAVRIO_GENDATA="$<TARGET_FILE:gendata>")
add_dependencies(test_reference_shape gendata)
