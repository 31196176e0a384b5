// The synced document of a user with years of data, on the same bytes: our decode and encode
// against QJsonDocument's parse and write alone (compact, as ours).

#include "DocumentGenerator.h"

#include "model/LumoraData.h"
#include "json/JsonReader.h"

#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace lumora;

// Built on the first call and kept until exit, so the four benchmarks share the same bytes. Each
// one calls this before its loop, which keeps the generation out of the timings.
const QByteArray &documentBytes()
{
    static const QByteArray bytes = encodeJson(bench::generateDocument());
    return bytes;
}

// Aborts on a failed decode, so a quick failure can't pass for a fast time. The record is moved
// out of the optional, not copied.
LumoraData decodeOrDie(const QByteArray &bytes)
{
    std::optional<LumoraData> data = decodeRecord<LumoraData>(bytes, DecoderStyle::Plain);
    if (!data) {
        std::fprintf(stderr, "the generated document does not decode\n");
        std::abort();
    }
    return std::move(*data);
}

void BM_DecodeDocument(benchmark::State &state)
{
    const QByteArray &bytes = documentBytes();
    for (auto _ : state) {
        // Destroyed at the end of each pass, so the time includes freeing the record as well as
        // decoding it.
        LumoraData data = decodeOrDie(bytes);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_EncodeDocument(benchmark::State &state)
{
    const QByteArray &bytes = documentBytes();
    // Decoded once before the loop, so only the encoding is timed.
    const LumoraData data = decodeOrDie(bytes);
    for (auto _ : state) {
        QByteArray encoded = encodeJson(data);
        benchmark::DoNotOptimize(encoded);
    }
    // Counts the shared input's size per pass, as the other three do, so the bytes-per-second
    // figures compare directly.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_QJsonDocumentFromJson(benchmark::State &state)
{
    const QByteArray &bytes = documentBytes();
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_QJsonDocumentToJson(benchmark::State &state)
{
    const QByteArray &bytes = documentBytes();
    // Parsed ahead of the loop, which leaves only the writing to be timed.
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    for (auto _ : state) {
        QByteArray encoded = document.toJson(QJsonDocument::Compact);
        benchmark::DoNotOptimize(encoded);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

BENCHMARK(BM_DecodeDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QJsonDocumentFromJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QJsonDocumentToJson)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
