kavrio_add_test(NAME test_question_dispatcher LABEL unit SOURCES test_question_dispatcher.cpp LIBS kv_interaction)
kavrio_add_test(NAME test_job_queue LABEL unit SOURCES test_job_queue.cpp LIBS kv_interaction)
kavrio_add_test(NAME test_navigation LABEL unit SOURCES test_navigation.cpp LIBS kv_interaction)
kavrio_add_test(NAME test_proportions LABEL unit SOURCES test_proportions.cpp LIBS kv_interaction)
