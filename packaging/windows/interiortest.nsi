# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

; Per-user installer for Windows: no administrator rights, both editions,
; Start-menu entries, .dif files opened by the Chinese edition for the
; current user, and an uninstaller that takes away what this put there.
; It speaks Simplified Chinese and English (NSIS's Modern UI with the
; language files of Debian's nsis package): the system's display language
; chooses the default, the user may choose the other, and the uninstaller
; speaks what the installer spoke. It installs on Windows 10 or later only,
; as the programs need.
;
; makensis -INPUTCHARSET UTF8 -DBUILD_DIR=... -DOUTFILE=... interiortest.nsi
; BUILD_DIR holds the programs, the icon and release.nsh (the version)
; from the Windows build, the licences that go with the programs and the
; licence page's text in each language (scripts/build-windows puts them
; there). The programs are 64-bit, and so is the installer.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; A dictionary that spans both programs, which are nearly the same: the
; second then costs little. 64 MB is what unpacking needs in memory.
SetCompressorDictSize 64
RequestExecutionLevel user

!ifndef BUILD_DIR
  !error "BUILD_DIR is not defined"
!endif
!ifndef OUTFILE
  !error "OUTFILE is not defined"
!endif
!include "${BUILD_DIR}\release.nsh"
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "WinVer.nsh"

!define PRODUCT "interiortest"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define CLASSES "Software\Classes"
!define PROGID "interiortest.dif"
!define PROGID_EN "interiortest-en.dif"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
ShowInstDetails show
ShowUninstDetails show
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${BUILD_DIR}\interiortest.ico"
!define MUI_UNICON "${BUILD_DIR}\interiortest.ico"
; The language asked for is kept in the uninstall entry for the uninstaller.
!define MUI_LANGDLL_REGISTRY_ROOT HKCU
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"
; The language dialog speaks the system's language, which it offers first,
; and lists both languages whatever the system's code page.
!define MUI_LANGDLL_WINDOWTITLE "$(LangDllTitle)"
!define MUI_LANGDLL_INFO "$(LangDllInfo)"
!define MUI_LANGDLL_ALLLANGUAGES
!define MUI_ABORTWARNING

; The licence on a page of its own. The GPL asks nobody to accept it to run
; the programs, so the page goes on with "Next", not "I Agree".
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicencePageBottom)"
!insertmacro MUI_PAGE_LICENSE "$(LicencePage)"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for a system whose language is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

; The installer's own version resource, as the programs carry theirs.
VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
!macro VersionKeys lang description
  VIAddVersionKey /LANG=${lang} "ProductName" "${PRODUCT}"
  VIAddVersionKey /LANG=${lang} "CompanyName" "${PUBLISHER}"
  VIAddVersionKey /LANG=${lang} "LegalCopyright" "${COPYRIGHT}"
  VIAddVersionKey /LANG=${lang} "FileDescription" "${description}"
  VIAddVersionKey /LANG=${lang} "FileVersion" "${VERSION}"
  VIAddVersionKey /LANG=${lang} "ProductVersion" "${VERSION}"
  VIAddVersionKey /LANG=${lang} "InternalName" "${PRODUCT}-setup"
  VIAddVersionKey /LANG=${lang} "OriginalFilename" "${PRODUCT}-${VERSION}-windows-x64-setup.exe"
!macroend
!insertmacro VersionKeys ${LANG_ENGLISH} "interiortest ${VERSION} installer"
!insertmacro VersionKeys ${LANG_SIMPCHINESE} "interiortest ${VERSION} 安装程序"

LangString LangDllTitle ${LANG_ENGLISH} "Installer Language"
LangString LangDllTitle ${LANG_SIMPCHINESE} "安装程序语言"
LangString LangDllInfo ${LANG_ENGLISH} "Please select a language."
LangString LangDllInfo ${LANG_SIMPCHINESE} "请选择安装程序的语言。"
LangString DifDescription ${LANG_ENGLISH} "Interior (DIF)"
LangString DifDescription ${LANG_SIMPCHINESE} "DIF 模型"
LicenseLangString LicencePage ${LANG_ENGLISH} "${BUILD_DIR}\licence-page-en.txt"
LicenseLangString LicencePage ${LANG_SIMPCHINESE} "${BUILD_DIR}\licence-page-zh_CN.txt"
LangString LicencePageBottom ${LANG_ENGLISH} "The licences are installed with the programs. Click Next to continue."
LangString LicencePageBottom ${LANG_SIMPCHINESE} "许可证会随程序一起安装。单击“下一步”继续。"
LangString WatchVerb ${LANG_ENGLISH} "Test on every save"
LangString WatchVerb ${LANG_SIMPCHINESE} "每次保存时调试"
LangString WindowsTooOld ${LANG_ENGLISH} "interiortest needs Windows 10 or later, 64-bit. Nothing has been installed."
LangString WindowsTooOld ${LANG_SIMPCHINESE} "interiortest 需要 Windows 10 或更高版本（64 位）。没有安装任何内容。"

Function .onInit
  ; On an older Windows: a word in the language picked from the system, and
  ; nothing installed. A silent install shows nothing and ends with
  ; ERROR_OLD_WIN_VERSION, as the programs do there.
  ${IfNot} ${AtLeastWin10}
    MessageBox MB_OK|MB_ICONSTOP "$(WindowsTooOld)" /SD IDOK
    SetErrorLevel 1150
    Quit
  ${EndIf}
  !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Function un.onInit
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

!macro ProgId id exe description
  WriteRegStr HKCU "${CLASSES}\${id}" "" "${description}"
  WriteRegStr HKCU "${CLASSES}\${id}\DefaultIcon" "" '"$INSTDIR\${exe}",0'
  WriteRegStr HKCU "${CLASSES}\${id}\shell" "" "open"
  WriteRegStr HKCU "${CLASSES}\${id}\shell\open\command" "" '"$INSTDIR\${exe}" "%1"'
  ; The second verb: a console that tests the file again after each save.
  WriteRegStr HKCU "${CLASSES}\${id}\shell\watch" "" "$(WatchVerb)"
  WriteRegStr HKCU "${CLASSES}\${id}\shell\watch\command" "" '"$INSTDIR\interiortest-cli.exe" watch "%1"'
  WriteRegStr HKCU "${CLASSES}\.dif\OpenWithProgids" "${id}" ""
  WriteRegStr HKCU "${CLASSES}\Applications\${exe}\shell\open\command" "" '"$INSTDIR\${exe}" "%1"'
  WriteRegStr HKCU "${CLASSES}\Applications\${exe}\SupportedTypes" ".dif" ""
!macroend

; The licences beside the programs: File "${BUILD_DIR}\..." to install them,
; Delete "$INSTDIR\..." to take them away.
!macro Licences command folder
  ${command} "${folder}LICENSE.txt"
  ${command} "${folder}LGPL-3.0.txt"
  ${command} "${folder}QT-NOTICES.txt"
!macroend

Section "interiortest"
  SetOutPath "$INSTDIR"
  File "${BUILD_DIR}\interiortest.exe"
  File "${BUILD_DIR}\interiortest-en.exe"
  File "${BUILD_DIR}\interiortest-cli.exe"
  !insertmacro Licences File "${BUILD_DIR}\"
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
  !insertmacro ProgId "${PROGID}" "interiortest.exe" "$(DifDescription)"
  !insertmacro ProgId "${PROGID_EN}" "interiortest-en.exe" "$(DifDescription)"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\interiortest.exe",0'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as the "Apps" list reads it: what this put in the folder.
  ${GetSize} "$INSTDIR" "/M=*.exe /S=0K /G=0" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  ; Where the uninstaller finds the language to speak.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallerLanguage" "$LANGUAGE"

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
  Delete "$INSTDIR\interiortest-cli.exe"
  !insertmacro Licences Delete "$INSTDIR\"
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
