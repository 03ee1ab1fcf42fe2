; SPDX-License-Identifier: GPL-3.0-or-later
; Kwentra's installer for 64-bit Windows (NSIS 3, built by
; cmake/WindowsPackage.cmake). Standard Polish pages of NSIS' Modern UI,
; without pictures: the licence, for whom to install, the folder, the
; progress. For this user only (the default; no administrator rights: the
; user's own programs folder, %LOCALAPPDATA%\Programs, the user's Start menu,
; HKCU) or for all users (administrator rights: Program Files, the common
; Start menu, HKLM), chosen with NSIS' MultiUser.nsh. Silent with /S, for
; this user; /S /AllUsers installs for all users from an elevated prompt.
; The uninstaller is silent with /S too and removes what its own mode put
; in place (its command in the list of programs names the mode).
;   makensis -DVERSION= -DOUTFILE= -DICON= -DLICENCE= -DINSTALL_FILES= -DUNINSTALL_FILES= -DINSTALLED_SIZE= kwentra.nsi
Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kwentra"

; Windows asks an administrator's account for consent at the start (the
; highest rights the account has); a standard account installs for itself
; without being asked.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Kwentra"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "Software\Kwentra"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallDir"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "Software\Kwentra"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!define MULTIUSER_INIT_TEXT_ADMINREQUIRED "Instalator programu Kwentra wymaga uprawnień administratora."
!define MULTIUSER_INIT_TEXT_POWERREQUIRED "Instalator programu Kwentra wymaga uprawnień administratora."
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE "To konto nie ma uprawnień, by zainstalować program Kwentra dla wszystkich użytkowników tego komputera. Uruchom instalator jako administrator albo zainstaluj program tylko dla siebie."
!include "MultiUser.nsh"
!include "MUI2.nsh"

Name "Kwentra"
OutFile "${OUTFILE}"
ShowInstDetails show
ShowUninstDetails show

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_POLISH} "ProductName" "Kwentra"
VIAddVersionKey /LANG=${LANG_POLISH} "FileDescription" "Instalator programu Kwentra"
VIAddVersionKey /LANG=${LANG_POLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "CompanyName" "Kwentra"
VIAddVersionKey /LANG=${LANG_POLISH} "LegalCopyright" "© 2026 Kwentra. GNU GPL 3 lub nowsza."

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Kwentra"
    !include "${INSTALL_FILES}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\Kwentra.lnk" "$INSTDIR\kwentra.exe" "" "$INSTDIR\kwentra.exe" 0 SW_SHOWNORMAL "" "Poradnik o skanowaniu i rozpoznawaniu tekstu"
    ; SHCTX is HKCU for this user, HKLM for all users (MultiUser.nsh sets it).
    WriteRegStr SHCTX "Software\Kwentra" "InstallDir" "$INSTDIR"
    WriteRegStr SHCTX "Software\Kwentra" "InstallMode" "$MultiUser.InstallMode"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Kwentra"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Kwentra"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kwentra.exe"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${INSTALLED_SIZE}
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\Kwentra.lnk"
    !include "${UNINSTALL_FILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    DeleteRegKey SHCTX "Software\Kwentra"
SectionEnd
