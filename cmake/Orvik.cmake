# Small helpers shared by every folder.

# orvik_core_library(name SOURCES ... [DEPS ...])
# A library of the core ring: standard C++ only. It is never linked to Qt or any
# OS library, so a stray Qt or Linux include fails to compile.
function(orvik_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

# orvik_library(name SOURCES ... [DEPS ...])
# A library of the program ring (Qt allowed).
function(orvik_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_DEPS})
endfunction()

# orvik_test(name SOURCES ... [DEPS ...] [QT] [X11_INPUT])
# A GoogleTest executable registered with CTest. QT gives it a main() that
# creates a QApplication on the offscreen platform. X11_INPUT: its tests type
# or click through XTest on the suite's X server, or count what arrives there;
# input on an X server reaches every client, so no two such tests run at once.
function(orvik_test name)
  cmake_parse_arguments(ARG "QT;X11_INPUT" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Shared test support is included as "device/support/...", "ui/main/...".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE orvik_test_qt_main ${ARG_DEPS} GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  endif()
  target_compile_definitions(${name} PRIVATE
    ORVIK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ORVIK_BUILD_DIR="${CMAKE_BINARY_DIR}"
    ORVIK_FIXTURE_DIR="${PROJECT_SOURCE_DIR}/../shared/fixtures")
  set(lock)
  if(ARG_X11_INPUT)
    set(lock RESOURCE_LOCK x11_input)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${lock})
endfunction()

# orvik_module(name [CORE_DEPS ...] [DEPS ...])
# The usual shape of a src/ folder: core/*.cpp becomes the core library
# <name>_core (no Qt), the folder's own *.cpp the program library <name>, which
# links its core library. Either may be absent.
function(orvik_module name)
  cmake_parse_arguments(ARG "" "" "CORE_DEPS;DEPS" ${ARGN})
  file(GLOB core_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/core/*.cpp)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(core_sources)
    orvik_core_library(${name}_core SOURCES ${core_sources} DEPS ${ARG_CORE_DEPS})
  elseif(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/core)
    # Headers only so far.
    add_library(${name}_core INTERFACE)
    target_include_directories(${name}_core INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name}_core INTERFACE ${ARG_CORE_DEPS})
  endif()
  if(sources)
    orvik_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
    if(core_sources)
      target_link_libraries(${name} PUBLIC ${name}_core)
    endif()
  endif()
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt.
function(orvik_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
