kavrio_add_test(NAME test_settings LABEL unit SOURCES test_settings.cpp LIBS kv_interaction)
kavrio_add_test(NAME test_provider_merge LABEL unit SOURCES test_provider_merge.cpp LIBS kv_settings)
kavrio_add_test(NAME test_settings_screens LABEL unit SOURCES test_settings_screens.cpp LIBS kv_settings)
