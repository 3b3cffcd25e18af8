# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Windows programs: the DLLs they import are loaded at their first call,
# after the program has restricted the DLL search to the system folder
# (app/startupguards/systemdllsonly.cpp), never from the folder it lies in or is
# started from. That holds for every DLL that Windows does not protect as a
# KnownDLL, and also for the KnownDLLs and API sets whose Wine builds import
# such a DLL (Wine's user32 imports version.dll, its comdlg32 winspool.drv,
# the WinRT API sets lead to combase and so to user32): Wine loads the
# imports of a program's imports from the program's folder first, before
# any code of the program runs, and does not read the load configuration.
# What stays a normal import is what the C runtime and the delay-load helper
# need (kernel32, msvcrt) and KnownDLLs that import only KnownDLLs in Wine
# too and that every Windows from 7 on has (advapi32, ws2_32). shcore and
# the synchronisation API set (synchronization), which came with Windows 8
# and 8.1, are delay-loaded as well: so the loader of an older Windows lets
# the program start far enough to say which Windows it needs
# (app/startupguards/windowsfloor.cpp), where a missing DLL would stop it first.
#
# For each import library below a delay-import library of the same name is
# made from mingw-w64's (the names of its DLLs and their functions) with
# `dlltool --output-delaylib`, into a folder that the programs' link searches
# before the system's: Qt's link interface names these libraries (-lversion),
# so Qt's own calls into them are delay-loaded too, with Qt as it is. One
# library may name several DLLs (runtimeobject, the WinRT API sets): it
# becomes a linker script grouping a delay-import library per DLL. A name
# the programs do not use adds nothing. tests/package/windows/imports.sh checks
# that the programs import nothing unprotected.
set(INTERIORTEST_DELAY_LOADED
    authz comctl32 comdlg32 d2d1 d3d11 d3d9 dwmapi dwrite dxgi gdi32 imm32 mpr netapi32
    ole32 oleaut32 runtimeobject shcore shell32 shlwapi synchronization user32 userenv
    uxtheme version winmm winspool wtsapi32)
set(delayload_dir ${CMAKE_BINARY_DIR}/delayload)
set(delayload_libraries)
file(MAKE_DIRECTORY ${delayload_dir})
foreach(library ${INTERIORTEST_DELAY_LOADED})
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${library}.a
        OUTPUT_VARIABLE import_library OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${import_library}")
        message(FATAL_ERROR "mingw-w64 has no import library lib${library}.a")
    endif()
    execute_process(COMMAND ${CMAKE_DLLTOOL} --identify ${import_library}
        OUTPUT_VARIABLE dlls OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" dlls "${dlls}")
    # Each function's member of the archive is named lib<DLL name>s<number>.o.
    execute_process(COMMAND ${CMAKE_NM} -A ${import_library}
        OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    set(parts)
    foreach(dll ${dlls})
        get_filename_component(base ${dll} NAME_WLE)
        string(REGEX MATCHALL ":lib${base}s[0-9]+\\.o:[0-9a-f]* I __imp_[^\n]+" imports "${symbols}")
        if(NOT imports)
            string(TOLOWER ${base} base)
            string(REGEX MATCHALL ":lib${base}s[0-9]+\\.o:[0-9a-f]* I __imp_[^\n]+" imports "${symbols}")
        endif()
        list(TRANSFORM imports REPLACE ".* I __imp_" "")
        list(REMOVE_DUPLICATES imports)
        list(SORT imports)
        if(NOT imports)
            message(FATAL_ERROR "no functions of ${dll} found in ${import_library}")
        endif()
        list(JOIN imports "\n" exports)
        # Made again only when its functions change, so that a new
        # configuration does not relink the programs.
        set(def "LIBRARY \"${dll}\"\nEXPORTS\n${exports}\n")
        set(old_def)
        if(EXISTS ${delayload_dir}/${base}.def)
            file(READ ${delayload_dir}/${base}.def old_def)
        endif()
        if(NOT def STREQUAL old_def OR NOT EXISTS ${delayload_dir}/delay-${base}.a)
            file(WRITE ${delayload_dir}/${base}.def "${def}")
            execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${base}.def --dllname ${dll}
                    --output-delaylib delay-${base}.a
                WORKING_DIRECTORY ${delayload_dir} COMMAND_ERROR_IS_FATAL ANY)
        endif()
        list(APPEND parts delayload/delay-${base}.a)
    endforeach()
    set(files ${parts})
    list(TRANSFORM files PREPEND ${CMAKE_BINARY_DIR}/)
    list(APPEND delayload_libraries ${files} ${delayload_dir}/lib${library}.a)
    # Named relative to the build folder, where Ninja runs the link, so that
    # the programs' bytes do not depend on where that folder lies: ld orders
    # the import sections by the name of the file they come from, and an
    # absolute name sorts before or after the system's libraries (/usr/...)
    # with the folder's path.
    list(TRANSFORM parts PREPEND "\"")
    list(TRANSFORM parts APPEND "\"")
    list(JOIN parts " " parts)
    file(CONFIGURE OUTPUT ${delayload_dir}/lib${library}.a CONTENT "GROUP(${parts})\n")
endforeach()
# mingw-w64's loader helper, called at each delay-loaded DLL's first call; at
# the end of every link, after the libraries that need it.
set(CMAKE_CXX_STANDARD_LIBRARIES "${CMAKE_CXX_STANDARD_LIBRARIES} -ldelayimp")

# A shipped program: delay-loads those DLLs, restricts the DLL search and
# refuses a Windows older than 10 at its start, and carries the load
# configuration that restricts its own imports. A test program may name,
# after LOOKUP, a source that stands in for the lookup of
# SetDefaultDllDirectories (app/startupguards/dlldirectories.h).
function(interiortest_system_dlls_only target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" LOOKUP "")
    if(NOT arg_LOOKUP)
        set(arg_LOOKUP ${CMAKE_SOURCE_DIR}/app/startupguards/dlldirectories.cpp)
    endif()
    target_sources(${target} PRIVATE
        ${CMAKE_SOURCE_DIR}/app/startupguards/systemdllsonly.cpp
        ${arg_LOOKUP}
        ${CMAKE_SOURCE_DIR}/app/startupguards/windowsfloor.cpp
        ${CMAKE_SOURCE_DIR}/app/startupguards/loadconfig.cpp)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/app/startupguards)
    target_link_directories(${target} BEFORE PRIVATE ${delayload_dir})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${delayload_libraries})
    set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
    # Nothing refers to the load configuration: kept from Qt's --gc-sections
    # as a root of the link.
    target_link_options(${target} PRIVATE -Wl,-Map=${map} -Wl,--undefined=_load_config_used)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND bash ${CMAKE_SOURCE_DIR}/cmake/pe-loadconfig.sh $<TARGET_FILE:${target}> ${map}
                ${CMAKE_OBJDUMP}
        VERBATIM)
endfunction()
