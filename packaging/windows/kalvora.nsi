; The setup of Kalvora for Windows, made by tools/package-windows with makensis:
;   makensis -DVERSION=1.0 -DSTAGE=<installed folder> -DICON=<kalvora.ico> -DFILES=<files.nsh>
;            -DUNFILES=<unfiles.nsh> -DSIZE_KB=<size> -DOUTFILE=<setup.exe>
; It installs for the current user alone, with no administrator rights, into
; %LOCALAPPDATA%\Programs\Kalvora, over an earlier version in the same place, and registers the
; uninstaller under HKCU. Both install and uninstall silently with /S. Times of files are not
; recorded (SetDateSave off), so that the same folder gives the same setup.
; A 64-bit setup for the 64-bit program (Debian's NSIS has the amd64 stubs and plug-ins).
Target amd64-unicode
SetCompressor /SOLID lzma
SetDateSave off
RequestExecutionLevel user
ManifestDPIAware true

!define PUBLISHER "The Kalvora developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalvora"
; The name of the mutex by which a running Kalvora marks itself (cli/RunningMark.cpp).
!define RUNNING_MARK "Local\io.github.kalvora.Kalvora"

Name "Kalvora"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kalvora"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Kalvora ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "Kalvora"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "Kalvora ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}, MIT License"

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Files in use cannot be replaced: while Kalvora runs, ask the user to close it. Silently, or
; when the user cancels, the setup ends with exit status 2 and changes nothing.
!macro CloseRunningKalvora
    ${Do}
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MARK}") p .r0'
        ${If} $0 == 0
            ${Break}
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r0)'
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "Kalvora is running. Close it, then choose Retry." /SD IDCANCEL IDRETRY retry
        SetErrorLevel 2
        Quit
        retry:
    ${Loop}
!macroend

Function .onInit
    !insertmacro CloseRunningKalvora
FunctionEnd

Function un.onInit
    !insertmacro CloseRunningKalvora
FunctionEnd

Section "Kalvora"
    ; The program's files, listed by tools/package-windows: SetOutPath and File lines.
    !include "${FILES}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Kalvora.lnk" "$INSTDIR\kalvora.exe" "" "$INSTDIR\kalvora.exe" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Kalvora"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kalvora.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; Only what the setup put there: the files it lists, the folders they were in when empty, the
; shortcut and the registry entry. Nothing of the user's.
Section "Uninstall"
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Kalvora.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
