/*
 * Returns two fixed Czech sentences as fresh strings, with neither a full stop nor a line break at
 * the end.
 */
#include "app/start_up_lines.h"

std::string NoThreadLine() {
  return "spirala: okno programu se nepodařilo otevřít, protože systém nedovolil spustit další "
         "vlákno (nejspíš je vyčerpán limit počtu procesů, ulimit -u)";
}

std::string StalledStartUpLine() {
  return "spirala: okno programu se nepodařilo otevřít, protože jeho spouštění uvázlo a ani za "
         "minutu se nepohnulo";
}
