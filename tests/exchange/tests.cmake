pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
find_package(Qt6 REQUIRED COMPONENTS Network)

kavrio_add_test(NAME test_ftp_session LABEL exchange SOURCES test_ftp_session.cpp LIBS kv_exchange)
kavrio_add_test(NAME test_ftp_faults LABEL exchange SOURCES test_ftp_faults.cpp LIBS kv_exchange Qt6::Network)
kavrio_add_test(NAME test_ftp_slow_link LABEL exchange SOURCES test_ftp_slow_link.cpp
  LIBS kv_exchange Qt6::Network)
kavrio_add_test(NAME test_zip_unpack LABEL exchange SOURCES test_zip_unpack.cpp
  LIBS kv_exchange PkgConfig::MINIZIP)
kavrio_add_test(NAME test_exchange_helpers LABEL exchange SOURCES test_exchange_helpers.cpp
  LIBS kv_exchange Qt6::Network)

# Lets a test binary find the servers in tests/support when run by hand, outside ctest.
foreach(test test_ftp_session test_ftp_faults test_ftp_slow_link)
  target_compile_definitions(${test} PRIVATE KAVRIO_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endforeach()

# The exchange module against real servers on 127.0.0.1 (test_ftps: vsftpd over TLS, as root).
foreach(test test_server_choice test_upload test_reference_download test_synchronisation test_exchange_faults
    test_connections test_personal_download test_ftps)
  kavrio_add_test(NAME ${test} LABEL exchange SOURCES ${test}.cpp exchange_rig.h
    LIBS kv_exchange PkgConfig::MINIZIP Qt6::Network)
  target_compile_definitions(${test} PRIVATE KAVRIO_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endforeach()
# The login window's logic with a scripted personal download.
kavrio_add_test(NAME test_login_pad LABEL unit SOURCES test_login_pad.cpp LIBS kv_exchange)
