#pragma once
// What a browser tells the device back end: its language, whether it is online,
// and a new tab for an address. Only the browser build has them; under node (the
// console game) the language comes from the environment as on the desktop.
#include <optional>
#include <string>

namespace plonky::device_detail {

// navigator.language ("pt-BR"); empty outside a browser.
std::string browser_language_tag();
// navigator.onLine; under node, whether a network interface is up; else nothing.
std::optional<bool> browser_online();
// Opens the address in a new tab (never in the game's own); false when the browser refused.
bool browser_open(const std::string& url);

}  // namespace plonky::device_detail
