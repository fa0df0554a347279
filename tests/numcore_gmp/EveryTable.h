#pragma once
// Runs a check under every table of crossovers in turn, each on every vector code up to its own
// that this processor has (the portable code always), so that the sizes and paths of every
// processor kind are taken on any machine.
#include "numcore/kernel/Crossovers.h"
#include "numcore/kernel/NaturalDetail.h"

#include <gtest/gtest.h>

#include <string>

template <class Check>
void UnderEveryTable(Check check) {
  namespace cross = numcore::crossover;
  for (const cross::Table& table : cross::Tables()) {
    for (int w = 0; w <= int(table.vectors); ++w) {
      cross::Table forced = table;
      forced.vectors = cross::Vectors(w);
      if (forced.vectors > cross::ThisProcessor().vectors) continue;
      numcore::kernel::detail::TableForced inForce(forced);
      SCOPED_TRACE(std::string(table.kind) + " on " + cross::VectorsName(forced.vectors));
      check();
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}
