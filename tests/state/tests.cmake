kavrio_add_test(NAME test_wiring_faults LABEL unit SOURCES test_wiring_faults.cpp LIBS kv_state)
kavrio_add_test(NAME test_choice_box LABEL unit SOURCES test_choice_box.cpp LIBS kv_state)
