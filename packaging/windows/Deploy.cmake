# Install rules that put beside a Windows program what it needs to run on a machine without Qt:
# Qt's DLLs, the "windows" platform plug-in, the Windows styles and, for MinGW-w64, the
# compiler's run-time DLLs. Qt stays in DLLs that a user can replace. Qt 6.4's deployment
# script needs windeployqt, which a cross build does not have; these rules copy the files
# themselves. `cmake --install --strip` strips the copies too (install(FILES) is never stripped
# by CMake itself), which leaves out the debug information that makes up most of their size.

# kalvora_install_qt_runtime(TARGET): the files TARGET needs, into the folder it is installed in.
function(kalvora_install_qt_runtime target)
    set(files "")
    foreach(library Core Gui Widgets)
        list(APPEND files "$<TARGET_FILE:Qt6::${library}>")
    endforeach()
    install(FILES ${files} DESTINATION .)
    install(FILES "$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>" DESTINATION platforms)
    install(FILES "$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>" DESTINATION styles)
    set(installed Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll
        styles/qwindowsvistastyle.dll)

    if(MINGW)
        # The C++ library, libgcc and winpthreads, as the compiler finds them.
        foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
            execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
            if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
                message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
            endif()
            install(FILES "${path}" DESTINATION .)
            list(APPEND installed ${dll})
        endforeach()
    endif()

    if(CMAKE_STRIP)
        list(JOIN installed " " installed)
        install(CODE "
            if(CMAKE_INSTALL_DO_STRIP)
                foreach(file ${installed})
                    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${file}\"
                        COMMAND_ERROR_IS_FATAL ANY)
                endforeach()
            endif()")
    endif()
endfunction()
