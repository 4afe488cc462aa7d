// Words of the purchase layer's product identifiers; "sale" ends every sale product id.
#pragma once

class PackIAP {
 public:
  static constexpr const char* SALE = "sale";
  static constexpr const char* REMOVE_ADS = "remove_ads";
  static constexpr const char* SUBSCRIPTION = "subscription";
};
