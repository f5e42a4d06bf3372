kavrio_add_test(NAME test_wiring_faults LABEL unit SOURCES test_wiring_faults.cpp LIBS kv_state)
