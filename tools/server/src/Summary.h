#pragma once
// What the server prints on standard output while it plays: one line per hand when asked
// (--progress), and the few lines when a run of --games is over: how much was played, where the
// coins are, and what the house took.

#include <QString>

namespace kestra::server {

class Table;
struct HandReport;

// "game G hand H/N banker=ACCOUNT", then after ": " each seated human in seat order, joined
// by "; ": "ACCOUNT stake=S result=R coins=C", or "ACCOUNT banker result=R coins=C" for the
// banker, whose coins count his bank. R is signed (+100, -100, 0); amounts are in coins.
QString HandLine(const HandReport& report);

// "games=G hands=H house=C", then "seat S ACCOUNT coins=N" for each seat (or "seat S empty").
QString GamesSummary(const Table& table);

}  // namespace kestra::server
