#pragma once
// Where the ticker file comes from and how much of it is taken.

#include <cstddef>
#include <string>

// The maker's ticker file, fetched over a secure connection.
inline constexpr const char* kDefaultTickerUrl = "https://www.flerintavro.com/tickertext/ticker.txt";

// An environment variable that, when set and not empty, replaces the address (tests point it
// at a server on 127.0.0.1).
inline constexpr const char* kTickerUrlVariable = "TAVRO_TICKER_URL";

// A ticker file larger than this is refused: a few news lines never need more.
inline constexpr size_t kMaxTickerFileBytes = 64 * 1024;

// The address to download from: the variable's value when given, else the default.
std::string TickerUrlFrom(const char* variableValue);

// TickerUrlFrom with the process's environment.
std::string TickerUrl();
