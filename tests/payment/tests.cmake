kavrio_add_test(NAME test_payment_correction LABEL unit SOURCES test_payment_correction.cpp LIBS kv_payment)
kavrio_add_test(NAME test_payment_binding LABEL unit SOURCES test_payment_binding.cpp payment_fixture.h
  LIBS kv_payment)
kavrio_add_test(NAME test_payment_writer LABEL unit SOURCES test_payment_writer.cpp payment_fixture.h
  LIBS kv_payment)
