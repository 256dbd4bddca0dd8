#pragma once
// The few lines printed when a run of --games is over: how much was played, where the coins
// are, and what the house took.

#include <QString>

namespace kestra::server {

class Table;

// "games=G hands=H house=C", then "seat S ACCOUNT coins=N" for each seat (or "seat S empty").
QString GamesSummary(const Table& table);

}  // namespace kestra::server
