; Per-user installer for Windows: no administrator rights, both editions,
; Start-menu entries, .dif files opened by the Chinese edition for the
; current user, and an uninstaller that takes away what this put there.
;
; makensis -DVERSION=1.0 -DBUILD_DIR=... -DOUTFILE=... interiortest.nsi
; The programs are 64-bit, and so is the installer.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!ifndef VERSION
  !error "VERSION is not defined"
!endif
!ifndef BUILD_DIR
  !error "BUILD_DIR is not defined"
!endif
!ifndef OUTFILE
  !error "OUTFILE is not defined"
!endif

!define PRODUCT "interiortest"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define CLASSES "Software\Classes"
!define PROGID "interiortest.dif"
!define PROGID_EN "interiortest-en.dif"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
Icon "${BUILD_DIR}\interiortest.ico"
UninstallIcon "${BUILD_DIR}\interiortest.ico"
ShowInstDetails show

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

!macro ProgId id exe description
  WriteRegStr HKCU "${CLASSES}\${id}" "" "${description}"
  WriteRegStr HKCU "${CLASSES}\${id}\DefaultIcon" "" '"$INSTDIR\${exe}",0'
  WriteRegStr HKCU "${CLASSES}\${id}\shell\open\command" "" '"$INSTDIR\${exe}" "%1"'
  WriteRegStr HKCU "${CLASSES}\.dif\OpenWithProgids" "${id}" ""
  WriteRegStr HKCU "${CLASSES}\Applications\${exe}\shell\open\command" "" '"$INSTDIR\${exe}" "%1"'
  WriteRegStr HKCU "${CLASSES}\Applications\${exe}\SupportedTypes" ".dif" ""
!macroend

Section "interiortest"
  SetOutPath "$INSTDIR"
  File "${BUILD_DIR}\interiortest.exe"
  File "${BUILD_DIR}\interiortest-en.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\interiortest.lnk" "$INSTDIR\interiortest.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\interiortest (English).lnk" "$INSTDIR\interiortest-en.exe"

  ; .dif opens with the Chinese edition; "Open with" lists both. What .dif
  ; opened with before is kept, so that the uninstaller can give it back.
  ReadRegStr $0 HKCU "${CLASSES}\.dif" ""
  StrCmp $0 "${PROGID}" +2
    WriteRegStr HKCU "${UNINSTALL_KEY}" "PreviousDifProgId" "$0"
  WriteRegStr HKCU "${CLASSES}\.dif" "" "${PROGID}"
  !insertmacro ProgId "${PROGID}" "interiortest.exe" "Interior (DIF)"
  !insertmacro ProgId "${PROGID_EN}" "interiortest-en.exe" "Interior (DIF)"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\interiortest.exe",0'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  ; SHCNE_ASSOCCHANGED: Explorer shows the new icon and opener at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

!macro RemoveProgId id exe
  DeleteRegKey HKCU "${CLASSES}\${id}"
  DeleteRegValue HKCU "${CLASSES}\.dif\OpenWithProgids" "${id}"
  DeleteRegKey HKCU "${CLASSES}\Applications\${exe}"
!macroend

Section "Uninstall"
  Delete "$INSTDIR\interiortest.exe"
  Delete "$INSTDIR\interiortest-en.exe"
  Delete "$INSTDIR\uninstall.exe"
  ; config.ini and consoleinfo.log are the user's; the folder goes only
  ; when nothing of theirs is left in it.
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${PRODUCT}\interiortest.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\interiortest (English).lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"

  !insertmacro RemoveProgId "${PROGID}" "interiortest.exe"
  !insertmacro RemoveProgId "${PROGID_EN}" "interiortest-en.exe"
  ; Give .dif back to what opened it before, unless something else has
  ; taken it over since.
  ReadRegStr $0 HKCU "${CLASSES}\.dif" ""
  StrCmp $0 "${PROGID}" 0 done_default
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "PreviousDifProgId"
    StrCmp $1 "" 0 +3
      DeleteRegValue HKCU "${CLASSES}\.dif" ""
      Goto done_default
    WriteRegStr HKCU "${CLASSES}\.dif" "" "$1"
  done_default:
  DeleteRegKey /ifempty HKCU "${CLASSES}\.dif\OpenWithProgids"
  DeleteRegKey /ifempty HKCU "${CLASSES}\.dif"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
