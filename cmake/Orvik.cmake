# Small helpers shared by every folder.

# orvik_expose(target HEADERS ...)
# The headers a library offers its users. They are linked into a folder of
# the library's own in the build tree (include/<target>/, the same paths as
# below src/), and that folder is the library's public include path. Code
# therefore sees the headers of its own library and of the libraries it links,
# and nothing else: an include of a folder above (or beside) it does not
# compile.
function(orvik_expose target)
  cmake_parse_arguments(ARG "" "" "HEADERS" ${ARGN})
  set(farm ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${farm})
  file(MAKE_DIRECTORY ${farm})
  foreach(header IN LISTS ARG_HEADERS)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${header})
    get_filename_component(dir ${farm}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${header} ${farm}/${rel} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${farm})
  else()
    target_include_directories(${target} PUBLIC ${farm})
  endif()
endfunction()

# The headers directly in the given folders (absolute paths).
function(orvik_headers_in out)
  set(headers)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.h)
    list(APPEND headers ${found})
  endforeach()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# orvik_core_library(name SOURCES ... [HEADERS ...] [DEPS ...])
# A library of the core ring: standard C++ only. It is never linked to Qt or any
# OS library, so a stray Qt or Linux include fails to compile. HEADERS are the
# headers it offers (orvik_expose).
function(orvik_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  orvik_expose(${name} HEADERS ${ARG_HEADERS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

# orvik_library(name SOURCES ... [HEADERS ...] [DEPS ...])
# A library of the program ring (Qt allowed).
function(orvik_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  orvik_expose(${name} HEADERS ${ARG_HEADERS})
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
    ORVIK_BUILD_DIR="${CMAKE_BINARY_DIR}")
  if(ORVIK_PRECOMPILE_HEADERS)
    # A precompiled header is only taken by a file compiled with its settings:
    # position-independent (as the toolkit wants) and threaded (as GLib's and
    # GoogleTest's users are) for every test alike.
    target_compile_options(${name} PRIVATE -fPIC -pthread)
    if(ARG_QT)
      target_precompile_headers(${name} REUSE_FROM orvik_test_qt_main)
    else()
      target_precompile_headers(${name} REUSE_FROM orvik_test_pch)
    endif()
  endif()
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
  orvik_headers_in(core_headers ${CMAKE_CURRENT_SOURCE_DIR}/core)
  orvik_headers_in(headers ${CMAKE_CURRENT_SOURCE_DIR})
  if(core_sources)
    orvik_core_library(${name}_core SOURCES ${core_sources} HEADERS ${core_headers} DEPS ${ARG_CORE_DEPS})
  elseif(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/core)
    # Headers only so far.
    add_library(${name}_core INTERFACE)
    orvik_expose(${name}_core HEADERS ${core_headers})
    target_link_libraries(${name}_core INTERFACE ${ARG_CORE_DEPS})
  endif()
  if(sources)
    orvik_library(${name} SOURCES ${sources} HEADERS ${headers} DEPS ${ARG_DEPS})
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
