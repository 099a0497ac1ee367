# A module is a set of folders compiled as an object library, so that classes which only register themselves are
# never dropped by the linker. A program links just the modules that it names and those below them.

include_directories(${PROJECT_SOURCE_DIR}/src)
set(CONTRAIL_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
set(CONTRAIL_ASSET_DIR ${PROJECT_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${CONTRAIL_GENERATED_DIR})
include_directories(SYSTEM ${CONTRAIL_GENERATED_DIR})

# contrail_precompiled(name [option...]): the precompiled header that the modules and programs reuse, made with the
# given compile options besides the directory's. Only system headers: the project's own change too often.
function(contrail_precompiled name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_compile_options(${name} PRIVATE ${ARGN})
    target_precompile_headers(${name} PRIVATE
        <algorithm> <array> <atomic> <chrono> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map>
        <memory> <mutex> <numeric> <optional> <ranges> <set> <span> <sstream> <stdexcept> <string> <string_view>
        <thread> <typeindex> <unordered_map> <unordered_set> <variant> <vector>
        <fmt/format.h> <glm/glm.hpp> <glm/gtc/matrix_transform.hpp> <glm/gtc/quaternion.hpp>)
endfunction()
contrail_precompiled(precompiled)
# Unoptimised code defines other macros, so it needs a header of its own.
if(NOT CONTRAIL_SANITIZERS)
    contrail_precompiled(precompiled_unoptimised -O0)
endif()

# Every .cpp below FOLDERS, but for those below EXCEPT.
function(contrail_find_sources result folders except)
    set(found)
    foreach(folder ${folders})
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
        list(APPEND found ${sources})
    endforeach()
    foreach(folder ${except})
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
        list(REMOVE_ITEM found ${sources} "")
    endforeach()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# The given modules and all that they use.
function(contrail_module_closure result)
    set(all ${ARGN})
    foreach(module ${ARGN})
        get_target_property(below ${module} CONTRAIL_USES)
        if(below)
            list(APPEND all ${below})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES all)
    set(${result} ${all} PARENT_SCOPE)
endfunction()

# contrail_module(name FOLDERS f... [EXCEPT f...] [USES module...] [LIBRARIES library...])
function(contrail_module name)
    cmake_parse_arguments(arg "" "" "FOLDERS;EXCEPT;USES;LIBRARIES" ${ARGN})
    contrail_find_sources(sources "${arg_FOLDERS}" "${arg_EXCEPT}")
    contrail_module_closure(uses ${arg_USES})
    add_library(${name} OBJECT ${sources})
    set_target_properties(${name} PROPERTIES CONTRAIL_USES "${uses}")
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_LIBRARIES})
    target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()

# contrail_program(name FOLDERS f... [EXCEPT f...] [USES module...] [LIBRARIES library...] [UNOPTIMISED])
# UNOPTIMISED compiles the program's own sources without optimisation, but in a sanitized build, whose checks would
# make them too slow.
function(contrail_program name)
    cmake_parse_arguments(arg "UNOPTIMISED" "" "FOLDERS;EXCEPT;USES;LIBRARIES" ${ARGN})
    contrail_find_sources(sources "${arg_FOLDERS}" "${arg_EXCEPT}")
    contrail_module_closure(uses ${arg_USES})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${uses} ${arg_LIBRARIES})
    # The back end starts the chat's broker, which loads its plugin from beside the program: a build of this program
    # alone must make it. The back end's module cannot ask for it, as a dependency of a set of objects orders only their
    # compiling.
    if(backend IN_LIST uses)
        add_dependencies(${name} contrail-chat-broker)
    endif()
    if(arg_UNOPTIMISED AND NOT CONTRAIL_SANITIZERS)
        target_compile_options(${name} PRIVATE -O0)
        target_precompile_headers(${name} REUSE_FROM precompiled_unoptimised)
    else()
        target_precompile_headers(${name} REUSE_FROM precompiled)
    endif()
    # Under the thread sanitizer every program reads the same suppressions, those that tests start in processes of their
    # own as well.
    if(CONTRAIL_SANITIZERS MATCHES "thread")
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/runner/sanitizer/ThreadSuppressions.cpp)
    endif()
endfunction()

# A module of the classes of every .proto below the folder. Their headers are "<path from src>.pb.h".
function(contrail_messages name folder)
    file(GLOB_RECURSE schemas CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src ${folder}/*.proto)
    set(generated)
    foreach(schema ${schemas})
        string(REGEX REPLACE "proto$" "pb" stem ${CONTRAIL_GENERATED_DIR}/${schema})
        cmake_path(GET stem PARENT_PATH parent)
        file(MAKE_DIRECTORY ${parent})
        add_custom_command(
            OUTPUT ${stem}.cc ${stem}.h
            COMMAND protobuf::protoc --proto_path=${PROJECT_SOURCE_DIR}/src --cpp_out=${CONTRAIL_GENERATED_DIR}
                    --dependency_out=${stem}.d ${schema}
            DEPENDS ${PROJECT_SOURCE_DIR}/src/${schema} protobuf::protoc
            DEPFILE ${stem}.d
            COMMENT "Compiling ${schema}")
        list(APPEND generated ${stem}.cc ${stem}.h)
    endforeach()

    # Optimising this much generated code takes minutes, and a message is parsed only now and then.
    add_library(${name} OBJECT ${generated})
    target_compile_options(${name} PRIVATE -O0 -g0 -w)
    target_link_libraries(${name} PUBLIC protobuf::libprotobuf)
    target_precompile_headers(${name} PRIVATE
        <google/protobuf/descriptor.h> <google/protobuf/generated_message_reflection.h> <google/protobuf/message.h>
        <google/protobuf/reflection_ops.h> <google/protobuf/wire_format.h>)
endfunction()
