// The plug-in's settings: a few texts and numbers under the current user's registry key
// "Software\Pellox3". Nothing is cached; every read and write goes to the registry at once.
#pragma once

#include "os/registry.h"
#include "os/wintypes.h"

// Keys, below HKEY_CURRENT_USER.
inline constexpr const WCHAR* pelloxKeyPath = _T("Software\\Pellox3");
inline constexpr const WCHAR* voiceRecKeyPath = _T("Software\\Pellox3\\VoiceREC");    // record dialog
inline constexpr const WCHAR* voicePlayKeyPath = _T("Software\\Pellox3\\VoicePlay");  // player panel

// Values under pelloxKeyPath.
inline constexpr const WCHAR* authorNameValue = _T("name");                    // REG_SZ
inline constexpr const WCHAR* viewNameValue = _T("viewName");                  // REG_DWORD: labels shown when >= 1
inline constexpr const WCHAR* useZendraPlayExeValue = _T("useZendraPlayExe");  // REG_DWORD: 0 opens the panel
inline constexpr const WCHAR* savedOsmodeValue = _T("OSmode");                 // REG_DWORD
inline constexpr const WCHAR* savedHighlightValue = _T("Highlight");           // REG_DWORD
inline constexpr const WCHAR* savedCmdechoValue = _T("cmdecho");               // REG_DWORD

// Window position values under voiceRecKeyPath and voicePlayKeyPath, REG_DWORD screen pixels.
// The windows write "top" and read it back as "Top": value names match without regard to case.
inline constexpr const WCHAR* windowTopValue = _T("top");
inline constexpr const WCHAR* windowTopReadValue = _T("Top");
inline constexpr const WCHAR* windowLeftValue = _T("left");

// Every value the plug-in keeps, with its type; an absent value reads as empty text or 0.
struct SettingsEntry {
  const WCHAR* keyPath;
  const WCHAR* valueName;
  DWORD type;
};
inline constexpr SettingsEntry settingsTable[] = {
    {pelloxKeyPath, authorNameValue, REG_SZ},          {pelloxKeyPath, viewNameValue, REG_DWORD},
    {pelloxKeyPath, useZendraPlayExeValue, REG_DWORD}, {pelloxKeyPath, savedOsmodeValue, REG_DWORD},
    {pelloxKeyPath, savedHighlightValue, REG_DWORD},   {pelloxKeyPath, savedCmdechoValue, REG_DWORD},
    {voiceRecKeyPath, windowTopValue, REG_DWORD},      {voiceRecKeyPath, windowLeftValue, REG_DWORD},
    {voicePlayKeyPath, windowTopValue, REG_DWORD},     {voicePlayKeyPath, windowLeftValue, REG_DWORD},
};

// The one buffer that readRegString returns: its text is valid until the next call.
inline constexpr int settingsTextUnits = 4096;
extern WCHAR settingsTextBuffer[settingsTextUnits];

// The REG_SZ text of the value, or empty text when the key or value is missing, of another
// type or too long for settingsTextBuffer (more than 4095 characters). Copy it at once.
const WCHAR* readRegString(HKEY root, const WCHAR* keyPath, const WCHAR* valueName);
// Stores text as REG_SZ with its terminator, creating the key path. 1 when written, 0 otherwise.
int writeRegString(HKEY root, const WCHAR* keyPath, const WCHAR* valueName, const WCHAR* text);
// The REG_DWORD value as a signed number; 0 when missing or of another type.
int readRegDword(HKEY root, const WCHAR* keyPath, const WCHAR* valueName);
// Stores the number as REG_DWORD, creating the key path. 1 when written, 0 otherwise.
int writeRegDword(HKEY root, const WCHAR* keyPath, const WCHAR* valueName, int value);
