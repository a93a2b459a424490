// SaverManager: the game's only way to keep values across runs, each with an integrity record.
#pragma once

#include "engine/scene/component.h"

#include <map>
#include <memory>
#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class SaveIntegrity;
class SaveGroupPrefs;

/// Saves write the value and its integrity record in one transaction (nothing at all when
/// saveProgression is off, or when settings.json has no usable "saver" entry); reads always go to
/// the store and return the caller's default when the record does not verify. The store is reached
/// on first use, so a manager that reads before this component is created still reads the saved
/// value.
class SaverManager : public eng::Component {
public:
    SaverManager();
    ~SaverManager() override;

    /// Mirrors of what this run saved (bools as 1 or 0).
    std::map<std::string, int> _intValues;
    std::map<std::string, float> _floatValues;
    std::map<std::string, std::string> _stringValues;
    bool saveProgression = true;

    void awake() override { InitializeKeys(); }
    /// Makes the integrity constants ready; repeated calls keep the same ones.
    void InitializeKeys();

    void saveIntParameter(const std::string& key, int value);
    void saveBoolParameter(const std::string& key, bool value);
    void saveFloatParameter(const std::string& key, float value);
    void saveStringParameter(const std::string& key, const std::string& value);

    int getIntParameter(const std::string& key, int defaultValue = 0);
    /// True exactly when the verified int is 1.
    bool getBoolParameter(const std::string& key, bool defaultValue = false);
    float getFloatParameter(const std::string& key, float defaultValue = 0);
    std::string getStringParameter(const std::string& key, const std::string& defaultvalue = {});

    /// Deletes every entry of the store (other subsystems' keys too) and logs it.
    void resetAll();

    /// The 32 lowercase hexadecimal digits of the MD5 of the UTF-8 text.
    static std::string Md5(const std::string& strToEncrypt);
    void SaveEncryption(const std::string& key, const std::string& type, const std::string& value);
    bool CheckEncryption(const std::string& key, const std::string& type, const std::string& value);

    /// While one lives, this saver's saves wait and are written in one transaction when the last
    /// one ends, so steps that belong together (coins paid, item given) are never torn apart.
    class SaveGroup {
    public:
        explicit SaveGroup(SaverManager* saver);
        ~SaveGroup();
        SaveGroup(const SaveGroup&) = delete;
        SaveGroup& operator=(const SaveGroup&) = delete;

    private:
        SaverManager* saver_;
    };

    static void describe(eng::TypeInfo<SaverManager>& t);

private:
    SaveIntegrity& store();
    bool keysUsable();
    bool savingOn();
    std::unique_ptr<SaveGroupPrefs> grouped_;
    std::unique_ptr<SaveIntegrity> store_;
};

}  // namespace fm
