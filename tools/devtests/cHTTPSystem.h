#pragma once
// The HTTP test client: posts a form and writes how the request ended as one
// entry in the Log window: "HTTP System received: " and the reply's content
// (at most 64 KiB of it, then "… (N more bytes)"), after the line "HTTP
// System status: <status>" when the status is not a success (200–299); or
// "HTTP System error: " and Qt's network error number.
//
//   auto* http = new tv::cHTTPSystem;
//   http->PostForm("http://127.0.0.1:8080/form", form);
#include <cstdint>

#include <QString>

#include "framework/gui/HTTPSocket.h"

namespace tv {

class cHTTPSystem : public fw::HTTPSocket {
public:
    static constexpr qsizetype kLoggedBytes = 64 * 1024;

    cHTTPSystem() = default;

    void PostForm(const QString& url, const fw::Ref<fw::Dictionary>& form);
    void DoError(std::int64_t code);
    void DoReceived(const QString& url, std::int64_t status, const fw::Ref<fw::Dictionary>& dict,
                    const QString& content);

protected:
    void Event_Error(std::int64_t code) override { DoError(code); }
    void Event_PageReceived(const QString& url, std::int64_t status, const Headers&, const QString& content) override {
        DoReceived(url, status, {}, content);
    }
};

} // namespace tv
