#include "app/idle_index_build.h"

#include <exception>

#include "db/contest_index.h"
#include "db/kisadata.h"

IdleIndexBuild::IdleIndexBuild(TKisadata& data, QObject* parent) : QObject(parent), data_(data) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &IdleIndexBuild::readSlice);
}

void IdleIndexBuild::want() {
    timer_.start(kFirstDelayMs);
}

void IdleIndexBuild::readSlice() {
    timer_.stop();
    try {
        if (!data_.contestIndex->buildSome(kSliceRows)) timer_.start(0);
    } catch (const std::exception&) {
        // Left to the first question that needs the index, which reads it at once and shows
        // the error where the operator asked.
    }
}
