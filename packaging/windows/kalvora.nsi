; The setup of Kalvora for Windows, made by packaging/windows/make-setup with makensis:
;   makensis -DVERSION=1.0 -DSTAGE=<installed folder> -DICON=<kalvora.ico>
;            -DWIZARD_PICTURE=<164 x 314 BMP> -DFILES=<files.nsh> -DUNFILES=<unfiles.nsh>
;            -DFILE_LIST=<installed-files.txt> -DSIZE_KB=<size> -DOUTFILE=<setup.exe>
;            [-DSIGN=<command that signs the file it is given>] [-DFAST]
; It installs for the current user alone, with no administrator rights, by default into
; %LOCALAPPDATA%\Programs\Kalvora, and registers the uninstaller, "Open with" for CSV files and
; the App Paths entry under HKCU. Its pages and messages are in English or Indonesian, after the
; user's language. Both install and uninstall silently with /S. Times of files are not recorded
; (SetDateSave off), so that the same folder gives the same setup.
;
; Exit statuses of the setup, and of the uninstaller run in place (its QuietUninstallString):
;   0  done;
;   1  cancelled by the user;
;   2  refused, with nothing changed: Kalvora is running, a newer version is installed (the setup
;      asks first when it has pages), or Windows is older than 10;
;   3  failed, a file could not be written: the folder is back as it was.
;
; An upgrade leaves nothing of the earlier version behind: the setup writes the list of what it
; installed beside the program (installed-files.txt), and the next one moves exactly those files
; aside before it writes, puts them back when a write fails and deletes them when all went well.
; A version that wrote no list is moved aside whole and its own uninstaller removes its files
; from there; what is left is the user's and goes back.
;
; A 64-bit setup for the 64-bit program (Debian's NSIS has the amd64 stubs and plug-ins).
Target amd64-unicode
!ifdef FAST
SetCompress off
!else
SetCompressor /SOLID lzma
!endif
SetDateSave off
RequestExecutionLevel user
ManifestDPIAware true

!ifdef SIGN
; The setup and its uninstaller, signed as they are made.
!finalize '"${SIGN}" "%1"' = 0
!uninstfinalize '"${SIGN}" "%1"' = 0
!endif

!define PUBLISHER "The Kalvora developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalvora"
!define APP_PATHS_KEY "Software\Microsoft\Windows\CurrentVersion\App Paths\kalvora.exe"
!define CLASSES "Software\Classes"
!define CSV_PROGID "io.github.kalvora.Kalvora.csv"
; The name of the mutex by which a running Kalvora marks itself (cli/RunningMark.cpp).
!define RUNNING_MARK "Local\io.github.kalvora.Kalvora"
; The list of what a setup installed, in the installed folder: "Kalvora <version>", then one
; path a line, relative to the folder.
!define INSTALLED_LIST "installed-files.txt"
; Where an earlier version waits while the new one is written, inside the installed folder so
; that moving there is a rename.
!define BACKUP_NAME "~setup-backup"
!define STATUS_REFUSED 2
!define STATUS_FAILED 3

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
!include "FileFunc.nsh"
!include "WordFunc.nsh"
!include "WinVer.nsh"

Var InstalledVersion ; the version in the chosen folder, empty when there is none
Var Backup           ; the folder where the earlier version waits
Var Legacy           ; 1 when the earlier version wrote no list of its files
Var FailedFile       ; the file that could not be written or moved

; --- Pages ---
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD_PICTURE}"
!define MUI_ABORTWARNING
!define MUI_ABORTWARNING_CANCEL_DEFAULT
!define MUI_UNABORTWARNING
!define MUI_UNABORTWARNING_CANCEL_DEFAULT
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE ConfirmFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; "Run Kalvora" / "Jalankan Kalvora", checked.
!define MUI_FINISHPAGE_RUN "$INSTDIR\kalvora.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; English first: it is the language of every user whose language the setup does not speak.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Indonesian"

LangString KalvoraRunning ${LANG_ENGLISH} \
    "Kalvora is running. Close it, then choose Retry."
LangString KalvoraRunning ${LANG_INDONESIAN} \
    "Kalvora sedang berjalan. Tutup Kalvora, lalu pilih Coba lagi."
LangString NeedsWindows10 ${LANG_ENGLISH} \
    "Kalvora needs Windows 10 or later."
LangString NeedsWindows10 ${LANG_INDONESIAN} \
    "Kalvora memerlukan Windows 10 atau yang lebih baru."
!define PARAGRAPH "$\r$\n$\r$\n"
LangString NewerInstalled ${LANG_ENGLISH} \
    "A newer version of Kalvora ($InstalledVersion) is installed in $INSTDIR.${PARAGRAPH}\
Replace it with the older version ${VERSION}?"
LangString NewerInstalled ${LANG_INDONESIAN} \
    "Versi Kalvora yang lebih baru ($InstalledVersion) sudah terpasang di $INSTDIR.${PARAGRAPH}\
Ganti dengan versi lama ${VERSION}?"
LangString CannotWrite ${LANG_ENGLISH} \
    "Kalvora could not be installed: $FailedFile could not be written.${PARAGRAPH}\
The folder $INSTDIR is as it was before."
LangString CannotWrite ${LANG_INDONESIAN} \
    "Kalvora tidak dapat dipasang: $FailedFile tidak dapat ditulis.${PARAGRAPH}\
Folder $INSTDIR tetap seperti sebelumnya."

; --- Checks ---

; Files in use cannot be replaced: while Kalvora runs, ask the user to close it. Silently, or
; when the user cancels, the setup ends as refused and changes nothing.
!macro CloseRunningKalvora
    ${Do}
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MARK}") p .r0'
        ${If} $0 == 0
            ${Break}
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r0)'
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(KalvoraRunning)" /SD IDCANCEL IDRETRY retry
        SetErrorLevel ${STATUS_REFUSED}
        Quit
        retry:
    ${Loop}
!macroend

; The version installed in $INSTDIR: from its list, or, for a version that wrote none, from the
; uninstall entry when that names this folder.
Function ReadInstalledVersion
    StrCpy $InstalledVersion ""
    StrCpy $Legacy 0
    ClearErrors
    FileOpen $0 "$INSTDIR\${INSTALLED_LIST}" r
    ${IfNot} ${Errors}
        FileRead $0 $1
        FileClose $0
        Push $1
        Call TrimLineEnd
        Pop $1
        StrCpy $InstalledVersion $1 "" 8 ; after "Kalvora "
    ${ElseIf} ${FileExists} "$INSTDIR\uninstall.exe"
        StrCpy $Legacy 1
        ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
        ${If} $1 == $INSTDIR
            ReadRegStr $InstalledVersion HKCU "${UNINSTALL_KEY}" "DisplayVersion"
        ${EndIf}
    ${EndIf}
FunctionEnd

; A lower version over a higher one: asked on leaving the folder page (No stays there), refused
; when silent.
Function ConfirmFolder
    Call ReadInstalledVersion
    ${If} $InstalledVersion != ""
        ${VersionCompare} "${VERSION}" "$InstalledVersion" $0
        ${If} $0 == 2
            MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 "$(NewerInstalled)" \
                /SD IDNO IDYES confirmed
            ${If} ${Silent}
                SetErrorLevel ${STATUS_REFUSED}
                Quit
            ${EndIf}
            Abort
            confirmed:
        ${EndIf}
    ${EndIf}
FunctionEnd

Function .onInit
    ${IfNot} ${AtLeastWin10}
        MessageBox MB_OK|MB_ICONSTOP "$(NeedsWindows10)" /SD IDOK
        SetErrorLevel ${STATUS_REFUSED}
        Quit
    ${EndIf}
    !insertmacro CloseRunningKalvora
FunctionEnd

; --- Helpers ---

; Pops a line and pushes it without its line end.
Function TrimLineEnd
    Exch $0
    Push $1
    ${Do}
        StrCpy $1 $0 1 -1
        ${If} $1 != "$\r"
        ${AndIf} $1 != "$\n"
            ${Break}
        ${EndIf}
        StrCpy $0 $0 -1
    ${Loop}
    Pop $1
    Exch $0
FunctionEnd

; Moves the folder's listed files (the earlier version's) into $Backup, keeping their places;
; sets $FailedFile and the error flag when one cannot be moved.
Function MoveListedFilesAside
    ClearErrors
    FileOpen $R0 "$PLUGINSDIR\${INSTALLED_LIST}" r
    FileRead $R0 $R1 ; "Kalvora <version>"
    ${Do}
        ClearErrors
        FileRead $R0 $R1
        ${If} ${Errors}
            ${Break}
        ${EndIf}
        Push $R1
        Call TrimLineEnd
        Pop $R1
        ${If} $R1 == ""
        ${OrIfNot} ${FileExists} "$INSTDIR\$R1"
            ${Continue}
        ${EndIf}
        ${GetParent} "$Backup\$R1" $R2
        CreateDirectory $R2
        Rename "$INSTDIR\$R1" "$Backup\$R1"
        ${If} ${FileExists} "$INSTDIR\$R1"
            StrCpy $FailedFile "$INSTDIR\$R1"
            FileClose $R0
            SetErrors
            Return
        ${EndIf}
    ${Loop}
    FileClose $R0
    ClearErrors
FunctionEnd

; Push EXCEPT, push FOLDER, call, pop: the name of FOLDER's first entry other than ".", ".."
; and EXCEPT, or "" when it has none. A fresh search each time, since the caller moves entries
; away between searches.
Function FirstEntry
    Exch $R0 ; FOLDER
    Exch
    Exch $R1 ; EXCEPT
    Push $R2
    Push $R3
    StrCpy $R3 ""
    FindFirst $R2 $R3 "$R0\*.*"
    ${DoWhile} $R3 != ""
        ${If} $R3 != "."
        ${AndIf} $R3 != ".."
        ${AndIf} $R3 != $R1
            ${Break}
        ${EndIf}
        FindNext $R2 $R3
    ${Loop}
    FindClose $R2
    StrCpy $R0 $R3
    Pop $R3
    Pop $R2
    Pop $R1
    Exch $R0
FunctionEnd

; Moves everything in the folder but $Backup into $Backup: for a version that wrote no list.
; Sets $FailedFile and the error flag when something cannot be moved.
Function MoveEverythingAside
    ${GetFileName} $Backup $R1
    ${Do}
        Push $R1
        Push $INSTDIR
        Call FirstEntry
        Pop $R0
        ${If} $R0 == ""
            ${Break}
        ${EndIf}
        Rename "$INSTDIR\$R0" "$Backup\$R0"
        ${If} ${FileExists} "$INSTDIR\$R0"
            StrCpy $FailedFile "$INSTDIR\$R0"
            SetErrors
            Return
        ${EndIf}
    ${Loop}
    ClearErrors
FunctionEnd

; Push FROM, push TO, call: moves everything under FROM to the same place under TO where that
; place is free (a folder into a folder of the same name, entry by entry), and removes FROM's
; folders that are left empty. What cannot go back stays in FROM.
Function MoveBack
    Exch $R1 ; TO
    Exch
    Exch $R0 ; FROM
    Push $R2
    Push $R3
    Push $R4
    ; A search does not survive its folder changing: each entry that goes restarts it, and the
    ; loop ends with a search that moved nothing.
    ${Do}
        StrCpy $R3 0 ; moved in this pass
        FindFirst $R2 $R4 "$R0\*.*"
        ${DoWhile} $R4 != ""
            ${If} $R4 != "."
            ${AndIf} $R4 != ".."
                ${If} ${FileExists} "$R0\$R4\*.*"
                ${AndIf} ${FileExists} "$R1\$R4\*.*"
                    Push "$R0\$R4"
                    Push "$R1\$R4"
                    Call MoveBack
                    ${IfNot} ${FileExists} "$R0\$R4"
                        StrCpy $R3 1
                        ${Break}
                    ${EndIf}
                ${ElseIfNot} ${FileExists} "$R1\$R4"
                    Rename "$R0\$R4" "$R1\$R4"
                    ${IfNot} ${FileExists} "$R0\$R4"
                        StrCpy $R3 1
                        ${Break}
                    ${EndIf}
                ${EndIf}
            ${EndIf}
            FindNext $R2 $R4
        ${Loop}
        FindClose $R2
    ${LoopUntil} $R3 == 0
    RMDir $R0
    Pop $R4
    Pop $R3
    Pop $R2
    Pop $R0
    Pop $R1
FunctionEnd

; Removes the earlier version's folders that its files left empty, deepest first.
Function RemoveEmptiedFolders
    FileOpen $R0 "$PLUGINSDIR\${INSTALLED_LIST}" r
    FileRead $R0 $R1
    ${Do}
        ClearErrors
        FileRead $R0 $R1
        ${If} ${Errors}
            ${Break}
        ${EndIf}
        Push $R1
        Call TrimLineEnd
        Pop $R1
        ${GetParent} "$INSTDIR\$R1" $R2
        ${Do}
            ${If} $R2 == $INSTDIR
            ${OrIf} $R2 == ""
                ${Break}
            ${EndIf}
            RMDir $R2
            ${GetParent} $R2 $R2
        ${Loop}
    ${Loop}
    FileClose $R0
FunctionEnd

; Pop a file or folder (with what it holds) and delete it. A program that has just ended may
; hold its file for a moment longer (the earlier version's, the uninstaller just run): try again
; for up to five seconds.
Function DeleteWhenFree
    Exch $R0
    Push $R1
    ${For} $R1 1 50
        ${If} ${FileExists} "$R0\*.*"
            RMDir /r $R0
        ${Else}
            Delete $R0
        ${EndIf}
        ${IfNot} ${FileExists} $R0
            ${Break}
        ${EndIf}
        Sleep 100
    ${Next}
    Pop $R1
    Pop $R0
FunctionEnd

; Deletes every file the new version writes (files.nsh's list), for a write that failed.
Function RemoveNewFiles
    !include "${UNFILES}"
    Delete "$INSTDIR\${INSTALLED_LIST}"
    Delete "$INSTDIR\uninstall.exe"
FunctionEnd

; A file of the new version: written, or the setup fails and undoes what it did.
!macro InstallFile NAME SOURCE
    StrCpy $FailedFile "$INSTDIR\${NAME}"
    File "${SOURCE}"
    IfErrors write_failed
!macroend

; --- Install ---

Section "Kalvora"
    ; Right before writing: a program started while the pages were open, and, silently, the
    ; version check that the folder page did.
    !insertmacro CloseRunningKalvora
    ${If} ${Silent}
        Call ConfirmFolder
    ${Else}
        Call ReadInstalledVersion
    ${EndIf}

    ; 1. The earlier version aside, into a backup folder of a name not yet taken.
    InitPluginsDir
    StrCpy $Backup "$INSTDIR\${BACKUP_NAME}"
    StrCpy $0 1
    ${While} ${FileExists} $Backup
        IntOp $0 $0 + 1
        StrCpy $Backup "$INSTDIR\${BACKUP_NAME}-$0"
    ${EndWhile}
    CreateDirectory $INSTDIR
    CreateDirectory $Backup
    ClearErrors
    ${If} $Legacy == 1
        Call MoveEverythingAside
    ${ElseIf} ${FileExists} "$INSTDIR\${INSTALLED_LIST}"
        CopyFiles /SILENT "$INSTDIR\${INSTALLED_LIST}" "$PLUGINSDIR\${INSTALLED_LIST}"
        Call MoveListedFilesAside
    ${EndIf}
    IfErrors restore

    ; 2. The new files. "try": a file that cannot be written sets the error flag rather than
    ;    asking (and being ignored when silent).
    SetOverwrite try
    ClearErrors
    !include "${FILES}"
    SetOutPath "$INSTDIR"
    !insertmacro InstallFile "${INSTALLED_LIST}" "${FILE_LIST}"
    StrCpy $FailedFile "$INSTDIR\uninstall.exe"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    IfErrors write_failed

    ; 3. The earlier version's files go: those it listed with the backup folder; those of a
    ;    version without a list through its own uninstaller, after which the rest is the user's.
    ${If} $Legacy == 1
        ExecWait '"$Backup\uninstall.exe" /S _?=$Backup'
        Push "$Backup\uninstall.exe"
        Call DeleteWhenFree
        Push $Backup
        Push $INSTDIR
        Call MoveBack
    ${Else}
        Push $Backup
        Call DeleteWhenFree
        ${If} ${FileExists} "$PLUGINSDIR\${INSTALLED_LIST}"
            Call RemoveEmptiedFolders
        ${EndIf}
    ${EndIf}

    ; 4. The shortcut and the registry.
    CreateShortcut "$SMPROGRAMS\Kalvora.lnk" "$INSTDIR\kalvora.exe" "" "$INSTDIR\kalvora.exe" 0
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Kalvora"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kalvora.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    ; Run in place (_?=), it returns when all is gone, with its own exit status.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" \
        '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    ; "Open with" for CSV files and "kalvora" in the Run box, never the default for CSV files.
    WriteRegStr HKCU "${CLASSES}\.csv\OpenWithProgids" "${CSV_PROGID}" ""
    WriteRegStr HKCU "${CLASSES}\${CSV_PROGID}\shell\open\command" "" \
        '"$INSTDIR\kalvora.exe" "%1"'
    WriteRegStr HKCU "${CLASSES}\Applications\kalvora.exe\shell\open\command" "" \
        '"$INSTDIR\kalvora.exe" "%1"'
    WriteRegStr HKCU "${CLASSES}\Applications\kalvora.exe\SupportedTypes" ".csv" ""
    WriteRegStr HKCU "${APP_PATHS_KEY}" "" "$INSTDIR\kalvora.exe"
    WriteRegStr HKCU "${APP_PATHS_KEY}" "Path" "$INSTDIR"
    ; SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, NULL, NULL)
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
    Return

    ; A write failed: the new files go, the earlier version comes back as it was.
    write_failed:
    Call RemoveNewFiles
    restore:
    Push $Backup
    Push $INSTDIR
    Call MoveBack
    RMDir $INSTDIR
    MessageBox MB_OK|MB_ICONSTOP "$(CannotWrite)" /SD IDOK
    SetErrorLevel ${STATUS_FAILED}
    Quit
SectionEnd

; --- Uninstall ---

Function un.onInit
    ; The last step of an uninstaller run in place (below): a copy of it waits for that run to
    ; end, then removes the uninstaller and the folder when empty.
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/AFTER=" $1
    ${IfNot} ${Errors}
        IntOp $1 $1 + 0 ; the process id alone
        ; OpenProcess(SYNCHRONIZE)
        System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r1) p .r2'
        ${If} $2 != 0
            System::Call 'kernel32::WaitForSingleObject(p r2, i -1)'
            System::Call 'kernel32::CloseHandle(p r2)'
        ${EndIf}
        Delete "$INSTDIR\uninstall.exe"
        RMDir "$INSTDIR"
        Quit
    ${EndIf}
    !insertmacro CloseRunningKalvora
FunctionEnd

; Only what the setup put there: the files it lists, the folders they were in when empty, the
; shortcut and its own registry keys and values. Nothing of the user's.
Section "Uninstall"
    !include "${UNFILES}"
    Delete "$INSTDIR\${INSTALLED_LIST}"
    Delete "$SMPROGRAMS\Kalvora.lnk"
    DeleteRegValue HKCU "${CLASSES}\.csv\OpenWithProgids" "${CSV_PROGID}"
    DeleteRegKey HKCU "${CLASSES}\${CSV_PROGID}"
    DeleteRegKey HKCU "${CLASSES}\Applications\kalvora.exe"
    DeleteRegKey HKCU "${APP_PATHS_KEY}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    ; A running program cannot delete its own file: run in place, the uninstaller leaves that to
    ; a copy of itself in the temporary folder that waits for it to end, started by a hidden
    ; command prompt that deletes the copy after it.
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ${If} ${FileExists} "$INSTDIR\uninstall.exe"
        GetTempFileName $0
        Delete $0
        StrCpy $0 "$0.exe"
        CopyFiles /SILENT "$EXEPATH" $0
        System::Call 'kernel32::GetCurrentProcessId() i .r1'
        SetOutPath $TEMP ; the working folder of both, rather than the one to be removed
        ExecShell "" "$SYSDIR\cmd.exe" \
            '/c start "" /wait "$0" /S /AFTER=$1 _?=$INSTDIR & del "$0"' SW_HIDE
    ${EndIf}
SectionEnd
