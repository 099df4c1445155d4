find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Network Xml Concurrent Test)
# The report scripts (QJSEngine).
find_package(Qt6 REQUIRED COMPONENTS Qml)
# Showing PDF files (the file dialogs' preview).
find_package(Qt6 REQUIRED COMPONENTS Pdf PdfWidgets)
find_package(Qt6 REQUIRED COMPONENTS Charts)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(BOTAN REQUIRED IMPORTED_TARGET botan-2)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(LIBICAL REQUIRED IMPORTED_TARGET libical)

# Firebird 3 client (OO API); the embedded engine is a plug-in it loads itself.
find_path(FIREBIRD_INCLUDE_DIR firebird/Interface.h REQUIRED)
find_library(FIREBIRD_CLIENT_LIBRARY NAMES fbclient REQUIRED)
add_library(Firebird::Client UNKNOWN IMPORTED)
set_target_properties(Firebird::Client PROPERTIES
  IMPORTED_LOCATION ${FIREBIRD_CLIENT_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${FIREBIRD_INCLUDE_DIR})

if(FEROLT_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(FEROLT_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
