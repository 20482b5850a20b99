// Product constants the UI shows. The three addresses are the project's own choice and still need
// confirming by whoever publishes the site and the public network list.
export const AppInfo = {
  name: "Quorvane",
  version: "0.0.1",
  identifier: "org.maltrevo.quorvane",
  website: "https://quorvane.org",
  github: "https://github.com/maltrevo/quorvane",
  networkList: "https://quorvane.org/networks/public.tavonet",
} as const;
