kavrio_add_test(NAME test_day_reports LABEL unit SOURCES test_day_reports.cpp report_fixture.h LIBS kv_report)
target_include_directories(test_day_reports PRIVATE ${PROJECT_SOURCE_DIR}/tests/order)
kavrio_add_test(NAME test_client_documents LABEL unit SOURCES test_client_documents.cpp report_fixture.h LIBS kv_report)
target_include_directories(test_client_documents PRIVATE ${PROJECT_SOURCE_DIR}/tests/order)
