// UrlOpener: opens a web address in the system's browser, refusing anything but http(s).
#pragma once

#include <string>
#include <vector>

namespace fm::platform {

/// True for an address that starts with "http://" or "https://" and has more after it, with
/// no spaces or control characters.
bool isOpenableUrl(const std::string& url);

/// open() checks the address first, so every implementation refuses the same ones.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// False, with a warning, for a refused address or a system that could not open it.
    bool open(const std::string& url);

protected:
    /// Opens an address already checked.
    virtual bool openChecked(const std::string& url) = 0;
};

/// Keeps the addresses it was asked to open, for tests (a test machine has no browser).
class RecordingUrlOpener final : public UrlOpener {
public:
    std::vector<std::string> opened;

protected:
    bool openChecked(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

}  // namespace fm::platform
