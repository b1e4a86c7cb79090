import '../../global.css';

import { Tabs } from 'expo-router';

import { HapticTab } from '@/components/HapticTab';
import HomeTabIcon from '@/components/HomeTabIcon';
import ProfileTabIcon from '@/components/ProfileTabIcon';
import ScoresTabIcon from '@/components/ScoresTabIcon';
import { tw } from '@/constants/tw';

// The floating bar, over the tab library's default bar style.
const barStyle = {
  position: 'absolute' as const,
  bottom: 25,
  height: 70,
  borderRadius: 24,
  backgroundColor: '#65381B',
  ...tw.mX5,
  ...tw.justifyCenter,
  ...tw.pT2,
  shadowOffset: { width: 0, height: 4 },
  shadowOpacity: 0.2,
  shadowRadius: 8,
  shadowColor: 'black',
  fontFamily: 'Outfit_400Regular',
};

export default function TabLayout() {
  return (
    <Tabs
      screenOptions={{
        headerShown: false,
        tabBarButton: HapticTab,
        tabBarActiveTintColor: '#fff',
        tabBarInactiveTintColor: '#888',
        tabBarStyle: barStyle,
      }}
    >
      <Tabs.Screen
        name="index"
        options={{ title: 'Ahabanza', tabBarIcon: ({ color }) => <HomeTabIcon size={28} color={color} /> }}
      />
      <Tabs.Screen
        name="(amanota)"
        options={{ title: 'Amanota', tabBarIcon: ({ color }) => <ScoresTabIcon size={28} color={color} /> }}
      />
      <Tabs.Screen
        name="profile"
        options={{ title: 'Umwirondoro', tabBarIcon: ({ color }) => <ProfileTabIcon size={28} color={color} /> }}
      />
    </Tabs>
  );
}
