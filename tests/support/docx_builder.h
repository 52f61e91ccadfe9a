#pragma once
namespace mq::testing {}
