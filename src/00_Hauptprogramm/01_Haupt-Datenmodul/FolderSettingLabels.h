#pragma once

// The labels of the users' folder settings (SYS_SETTINGS_LOCAL, SETTING_TYPE 1 to 6, 58 and 59):
// the configuration writes them, a new company's rows carry them, the users' folder window shows
// them as "Kategorie".

// "" for any other setting type.
inline const char *folderSettingLabel(int settingType)
{
    switch (settingType) {
    case 1: return "Pfad zu Druckvorlagen";
    case 2: return "Pfad zu Newslettervorlagen";
    case 3: return "Pfad zu Seriendruckvorlagen";
    case 4: return "Pfad zu Etikettendruckvorlagen";
    case 5: return "Pfad zu Dokumenten";
    case 6: return "Pfad zu VorgangsArchiv";
    case 58: return "Pfad für Dateiexport";
    case 59: return "Pfad für das Netzwerkupdate";
    default: return "";
    }
}

