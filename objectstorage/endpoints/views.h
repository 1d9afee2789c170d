// Read-only views of a partition: its regions, services and endpoints. A view holds
// identifiers and a shared reference to the partition record, never a copy of its data.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "objectstorage/endpoints/resolver.h"

namespace objectstorage::endpoints {

class Region;
class Service;
class Endpoint;

class Partition : public Resolver {
 public:
  // A view over a private copy of the record (the copy shares the record's maps).
  explicit Partition(const partition& p);

  const std::string& ID() const { return id_; }
  const std::string& DNSSuffix() const { return dnsSuffix_; }
  support::Result<ResolvedEndpoint> EndpointFor(
      std::string_view service, std::string_view region,
      const std::vector<Option>& opts = {}) const override;
  std::map<std::string, Region> Regions() const;
  std::map<std::string, Service> Services() const;

 private:
  std::string id_;
  std::string dnsSuffix_;
  std::shared_ptr<const partition> p_;
};

class Region {
 public:
  Region(std::string id, std::string description, std::shared_ptr<const partition> p)
      : id_(std::move(id)), desc_(std::move(description)), p_(std::move(p)) {}

  const std::string& ID() const { return id_; }
  const std::string& Description() const { return desc_; }
  support::Result<ResolvedEndpoint> ResolveEndpoint(std::string_view service,
                                                    const std::vector<Option>& opts = {}) const;
  // The services with an endpoint keyed by this region's code.
  std::map<std::string, Service> Services() const;

 private:
  std::string id_;
  std::string desc_;
  std::shared_ptr<const partition> p_;
};

class Service {
 public:
  Service(std::string id, std::shared_ptr<const partition> p)
      : id_(std::move(id)), p_(std::move(p)) {}

  const std::string& ID() const { return id_; }
  support::Result<ResolvedEndpoint> ResolveEndpoint(std::string_view region,
                                                    const std::vector<Option>& opts = {}) const;
  // The service's endpoint keys that are regions of the partition.
  std::map<std::string, Region> Regions() const;
  // Every endpoint key of the service, special keys included.
  std::map<std::string, Endpoint> Endpoints() const;

 private:
  std::string id_;
  std::shared_ptr<const partition> p_;
};

class Endpoint {
 public:
  Endpoint(std::string id, std::string service_id, std::shared_ptr<const partition> p)
      : id_(std::move(id)), serviceID_(std::move(service_id)), p_(std::move(p)) {}

  const std::string& ID() const { return id_; }
  const std::string& ServiceID() const { return serviceID_; }
  support::Result<ResolvedEndpoint> ResolveEndpoint(const std::vector<Option>& opts = {}) const;

 private:
  std::string id_;
  std::string serviceID_;
  std::shared_ptr<const partition> p_;
};

}  // namespace objectstorage::endpoints
